/*
 * Turns the text of route lines into values that can be executed, or into the reason why a line
 * cannot be. A line is first folded to single blanks and split into keyword and fields; one reader
 * then hands out the fields from left to right, each read cutting its field off the front. So the
 * order of the reads is the order of the fields in the line. The reader keeps the first fault,
 * which replaces the whole step in the result, and another function words it for the user.
 */
#include "simulation/StepLine.h"

#include "base/ShownText.h"
#include "route/NumberValue.h"

#include <optional>

namespace crosmel {

namespace {

// Removes leading and trailing blanks and folds every run of blanks into one.
QString foldBlanks(const QString& text) {
    // A blank is dropped at the start or after another blank, so at most one is left at the end
    // and a single chop removes it: "  SUBS  Si " gives "SUBS Si". Only the space character
    // counts; a tab stays part of its field.
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' && (folded.isEmpty() || folded.back() == u' '))
            continue;
        folded.append(c);
    }
    if (folded.endsWith(u' '))
        folded.chop(1);
    return folded;
}

// Rest takes everything that is left, blanks included, so it fits only the last field of a line.
enum class Extent { Token, Rest };
enum class Sign { Any, NotNegative };

// Reads the fields one after the other. The first fault is kept and every later read gives
// an empty value, so a line is either read whole or refused.
class FieldReader {
public:
    FieldReader(QString keyword, QString fields)
        : keyword_(std::move(keyword)), rest_(fields), written_(std::move(fields)) {}

    QString text(const char* field, Extent extent) {
        if (error)
            return {};
        const QString value = take(extent);
        if (value.isEmpty())
            fail(field, StepError::Problem::Missing, value);
        return value;
    }

    // The point replaced may lie in a later field: with "1 2 0.5" left, reading 1 already makes it
    // "1 2 0,5". Since each read replaces one more, a number with a single point has lost it by
    // its turn.
    float number(const char* field, Extent extent, Sign sign) {
        if (error)
            return 0.0f;
        // Every number gets its own replacement of the first point left in the line.
        const qsizetype point = rest_.indexOf(u'.');
        if (point >= 0)
            rest_[point] = u',';
        // Must come before text(), which cuts the field off written_ too.
        lastWritten_ = written_.left(nextLength(extent));
        const QString value = text(field, extent);
        if (error)
            return 0.0f;
        const std::optional<float> number = NumberValue(value);
        if (!number)
            fail(field, StepError::Problem::NotANumber, lastWritten_);
        else if (sign == Sign::NotNegative && *number < 0.0f)
            fail(field, StepError::Problem::Negative, lastWritten_);
        return number.value_or(0.0f);
    }

    // The last number read, as the line writes it.
    const QString& lastWritten() const { return lastWritten_; }

    // Overwrites any earlier error, so callers check first that there is none.
    void fail(const char* field, StepError::Problem problem, const QString& text) {
        error = StepError{keyword_, QString::fromLatin1(field), problem, text};
    }

    std::optional<StepError> error;

private:
    qsizetype nextLength(Extent extent) const {
        const qsizetype blank = rest_.indexOf(u' ');
        return extent == Extent::Rest || blank < 0 ? rest_.size() : blank;
    }

    QString take(Extent extent) {
        const qsizetype length = nextLength(extent);
        const QString value = rest_.left(length);
        // One more than the length skips the blank; past the end, mid() gives an empty string.
        // Both strings are cut by the same length, which holds because replacing a point changes
        // no positions.
        rest_ = rest_.mid(length + 1);
        written_ = written_.mid(length + 1);
        return value;
    }

    QString keyword_;
    QString rest_;    // the fields not read yet, with the points replaced so far
    QString written_; // the same text as the line holds it, for messages
    QString lastWritten_;
};

void readFields(StepOperation operation, FieldReader& f, StepLine& step) {
    LayerRecord& r = step.record;
    switch (operation) {
    case StepOperation::SUBS:
        r.Title = f.text("title", Extent::Token);
        r.TypeLetter = f.text("type letter", Extent::Token);
        r.Concentration = f.number("impurity", Extent::Token, Sign::Any);
        r.Thickness = f.number("depth", Extent::Rest, Sign::NotNegative);
        step.growthField = QStringLiteral("depth");
        break;
    case StepOperation::OXID:
        r.Title = f.text("title", Extent::Token);
        r.Thickness = f.number("thickness", Extent::Rest, Sign::NotNegative);
        r.TypeLetter = QStringLiteral("O");
        step.growthField = QStringLiteral("thickness");
        break;
    case StepOperation::DEPO:
        r.Title = f.text("title", Extent::Token);
        r.TypeLetter = f.text("type letter", Extent::Token);
        r.Thickness = f.number("thickness", Extent::Rest, Sign::NotNegative);
        step.growthField = QStringLiteral("thickness");
        break;
    case StepOperation::ETCH:
        r.Title = f.text("title", Extent::Token);
        r.Thickness = f.number("depth", Extent::Rest, Sign::NotNegative);
        break;
    case StepOperation::DOPE:
        r.TypeLetter = f.text("type letter", Extent::Token);
        r.Concentration = f.number("peak", Extent::Token, Sign::Any);
        r.Thickness = f.number("depth", Extent::Token, Sign::NotNegative);
        // A refused negative depth is still returned as its value. With depth -5, delta then reads
        // as 0 and the sum is -5, so without the check for an error the message about the depth
        // would be replaced by one about delta. With depth 3, a delta of -3 passes and -4 is
        // refused.
        r.Delta = f.number("delta", Extent::Rest, Sign::Any);
        // The doped layer is depth + delta thick; it cannot be thinner than nothing.
        if (!f.error && r.Thickness + r.Delta < 0.0f)
            f.fail("delta", StepError::Problem::NegativeLayer, f.lastWritten());
        step.growthField = QStringLiteral("delta");
        break;
    case StepOperation::MASK:
        r.ResistTitle = f.text("title", Extent::Token);
        r.TypeLetter = f.text("exposure title", Extent::Token);
        step.maskName = f.text("mask name", Extent::Token);
        step.polarity = f.text("polarity", Extent::Rest);
        break;
    }
}

} // namespace

ReadStepLine readStepLine(const QString& line) {
    const qsizetype blank = line.indexOf(u' ');
    const QString text = blank < 0 ? QString() : foldBlanks(line.mid(blank + 1));
    const QString keyword = text.left(4);
    StepLine step;
    step.keyword = keyword;
    step.operation = operationOfKeyword(keyword);
    // The fifth character is skipped whatever it is.
    FieldReader f(keyword, text.mid(5));
    if (step.operation)
        readFields(*step.operation, f, step);
    // In every step that sets growthField, that field is the last number read.
    step.growthText = f.lastWritten();
    if (f.error)
        return *f.error;
    return step;
}

std::vector<ReadStepLine> readStepLines(const QStringList& route) {
    std::vector<ReadStepLine> lines;
    lines.reserve(static_cast<std::size_t>(route.size()));
    // A refused line keeps its place as an error, so indexes match those of the route.
    for (const QString& line : route)
        lines.push_back(readStepLine(line));
    return lines;
}

QString stepErrorText(const StepError& error, int stepNumber) {
    // Keyword and field are filled in by one call, so a "%3" inside the keyword is not taken for a
    // place marker.
    const QString head = QStringLiteral("Step %1 (%2) is not executed: the %3")
                             .arg(stepNumber)
                             .arg(shownText(error.keyword), shownText(error.field));
    switch (error.problem) {
    case StepError::Problem::Missing:
        return head + QStringLiteral(" is missing.");
    case StepError::Problem::NotANumber:
        return head + QStringLiteral(" \"%1\" is not a number.").arg(shownText(error.text));
    case StepError::Problem::Negative:
        return head + QStringLiteral(" \"%1\" is negative.").arg(shownText(error.text));
    case StepError::Problem::NegativeLayer:
        return head + QStringLiteral(" \"%1\" makes the doped layer thinner than nothing.")
                          .arg(shownText(error.text));
    case StepError::Problem::TooTall:
        return head + QStringLiteral(" \"%1\" makes the structure taller than %2 units.")
                          .arg(shownText(error.text), QString::number(MaxStructureHeight, 'g'));
    }
    return head;
}

} // namespace crosmel
