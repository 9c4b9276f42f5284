#include "route/RouteLine.h"

#include "base/TrimSpaces.h"

#include <optional>

namespace crosmel {

QString BuildRouteLine(const RouteStep& step, int number) {
    QString line = QString::number(number) + u' ' + operationKeyword(step.Operation);
    for (const RouteField field : fieldsOf(step.Operation))
        line += u' ' + step.*field;
    return line;
}

QString readErrorText(ReadError error) {
    switch (error) {
    case ReadError::UnknownOperation:
        return QStringLiteral("Unknown operation");
    case ReadError::UnknownType:
        return QStringLiteral("Unknown type of conductivity");
    case ReadError::UnknownPolarity:
        return QStringLiteral("Unknown type of character lighting");
    case ReadError::MissingField:
        return QStringLiteral("Some fields of this step are missing");
    }
    return QString();
}

namespace {

// Reads the fields of the text after the step number. Positions are 0-based. Every scan stops
// at the end of the text; the first fault is kept and makes every later read a no-op.
class FieldReader {
public:
    FieldReader(const QString& text, const QStringList& typeItems)
        : text_(text), typeItems_(typeItems) {}

    std::optional<ReadError> error;

    // Where the last token ended: the position of its closing space, or the end of the text.
    qsizetype end() const { return end_; }

    qsizetype skipSpaces(qsizetype from) const {
        while (from < text_.size() && text_[from] == u' ')
            ++from;
        return from;
    }

    // The token from a position up to the next space, which must exist.
    QString tokenBeforeSpace(qsizetype from) {
        if (!starts(from))
            return QString();
        const qsizetype space = text_.indexOf(u' ', from);
        if (space < 0) {
            fail(ReadError::MissingField);
            return QString();
        }
        end_ = space;
        return nonEmpty(text_.mid(from, space - from));
    }

    // The token from a position up to the next space or the end of the text.
    QString tokenOrEnd(qsizetype from) {
        if (!starts(from))
            return QString();
        const qsizetype space = text_.indexOf(u' ', from);
        end_ = space < 0 ? text_.size() : space;
        return nonEmpty(text_.mid(from, end_ - from));
    }

    // Everything from a position to the end of the text.
    QString rest(qsizetype from) {
        if (!starts(from))
            return QString();
        end_ = text_.size();
        return text_.mid(from);
    }

    // The type letter at a position; it and the character after it must be a type item.
    QString typeLetter(qsizetype at) {
        if (!starts(at + 1))
            return QString();
        if (!typeItems_.contains(text_.mid(at, 2))) {
            fail(ReadError::UnknownType);
            return QString();
        }
        return text_.mid(at, 1);
    }

    void fail(ReadError e) {
        if (!error)
            error = e;
    }

    // A field is never empty: a second space where one field ends leaves the next one out.
    QString nonEmpty(const QString& field) {
        if (field.isEmpty())
            fail(ReadError::MissingField);
        return field;
    }

private:
    // True when a field may start here: no fault so far and the text reaches the position.
    bool starts(qsizetype from) {
        if (error)
            return false;
        if (from >= text_.size()) {
            fail(ReadError::MissingField);
            return false;
        }
        return true;
    }

    const QString& text_;
    const QStringList& typeItems_;
    qsizetype end_ = 0;
};

// The fields start after the keyword and the one character taken as its separator.
constexpr qsizetype FirstField = 5;

void readFields(FieldReader& r, RouteStep& step) {
    switch (step.Operation) {
    case StepOperation::SUBS: {
        step.Title = r.tokenBeforeSpace(FirstField);
        const qsizetype type = r.skipSpaces(r.end());
        step.TypeLetter = r.typeLetter(type);
        step.Impurity = r.tokenBeforeSpace(r.skipSpaces(type + 1));
        step.Depth = r.nonEmpty(trimSpaces(r.rest(r.end() + 1)));
        break;
    }
    case StepOperation::OXID:
    case StepOperation::ETCH: {
        step.Title = r.tokenBeforeSpace(FirstField);
        const QString value = r.tokenOrEnd(r.skipSpaces(r.end()));
        (step.Operation == StepOperation::OXID ? step.Thickness : step.Depth) = value;
        break;
    }
    case StepOperation::DEPO: {
        step.Title = r.tokenBeforeSpace(FirstField);
        const qsizetype type = r.skipSpaces(r.end());
        step.TypeLetter = r.typeLetter(type);
        step.Thickness = r.tokenOrEnd(type + 2);
        break;
    }
    case StepOperation::DOPE:
        step.TypeLetter = r.typeLetter(FirstField);
        step.Peak = r.tokenOrEnd(FirstField + 2);
        step.Depth = r.tokenOrEnd(r.end() + 1);
        step.Delta = r.tokenOrEnd(r.end() + 1);
        break;
    case StepOperation::MASK:
        step.Title = r.tokenBeforeSpace(FirstField);
        step.ExposureTitle = r.tokenBeforeSpace(r.skipSpaces(r.end()));
        step.MaskName = r.tokenOrEnd(r.skipSpaces(r.end()));
        step.Polarity = r.rest(r.end() + 1);
        if (step.Polarity != QLatin1String("POSI") && step.Polarity != QLatin1String("NEGA"))
            r.fail(ReadError::UnknownPolarity);
        break;
    }
}

} // namespace

std::variant<RouteStep, ReadError> ReadRouteLine(const QString& line,
                                                 const QStringList& typeItems) {
    const qsizetype firstSpace = line.indexOf(u' ');
    if (firstSpace < 0)
        return ReadError::MissingField;
    RouteStep step;
    step.Number = line.left(firstSpace);
    const QString text = line.mid(firstSpace + 1);
    const auto operation = operationOfKeyword(text.left(4));
    if (!operation)
        return ReadError::UnknownOperation;
    step.Operation = *operation;
    FieldReader reader(text, typeItems);
    readFields(reader, step);
    if (reader.error)
        return *reader.error;
    return step;
}

} // namespace crosmel
