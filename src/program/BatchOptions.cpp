#include "program/BatchOptions.h"

#include "base/ShownText.h"
#include "layout/UndergoCoefficient.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QFileInfo>
#include <QLocale>

namespace crosmel {

namespace {

// A number written with "." as the decimal point.
std::optional<float> plainNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e30)
        return std::nullopt;
    return static_cast<float>(value);
}

// A whole number of lines, 0 or more, written in digits; one past every route's end stands
// for any larger number.
std::optional<int> lineCount(const QString& text) {
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    return ok && value < static_cast<qulonglong>(std::numeric_limits<int>::max())
               ? static_cast<int>(value)
               : std::numeric_limits<int>::max();
}

} // namespace

Result<BatchOptions> batchOptions(const CommandLine& line) {
    BatchOptions options;
    options.route = line.value(QStringLiteral("--simulate"));
    if (options.route.isEmpty())
        return Fault{QStringLiteral("--simulate ROUTE is missing")};
    if (line.has(QStringLiteral("--compare")))
        options.reference = line.value(QStringLiteral("--compare"));
    options.cutGiven = line.has(QStringLiteral("--cut"));
    if (!options.cutGiven && !(options.reference && isStructureReference(*options.reference)))
        return Fault{QStringLiteral("--cut X,Y is missing")};
    if (options.cutGiven) {
        const QString cut = line.value(QStringLiteral("--cut"));
        const QStringList parts = cut.split(u',');
        const auto x = parts.size() == 2 ? plainNumber(parts[0]) : std::nullopt;
        const auto y = parts.size() == 2 ? plainNumber(parts[1]) : std::nullopt;
        if (!x || !y)
            return Fault{
                QStringLiteral("--cut takes X,Y as two numbers, not %1").arg(shownText(cut))};
        options.cutX = *x;
        options.cutY = *y;
    }
    if (line.has(QStringLiteral("--tolerance"))) {
        const QString value = line.value(QStringLiteral("--tolerance"));
        const auto tolerance = plainNumber(value);
        if (!tolerance || *tolerance < 0.0f)
            return Fault{QStringLiteral("--tolerance takes a number, 0 or more, not %1")
                             .arg(shownText(value))};
        if (!options.reference)
            return Fault{QStringLiteral("--tolerance needs --compare REFERENCE")};
        options.tolerance = *tolerance;
    }
    if (line.has(QStringLiteral("--coefficient"))) {
        const QString value = line.value(QStringLiteral("--coefficient"));
        const auto coefficient = plainNumber(value);
        if (!coefficient || !isUndergoCoefficient(*coefficient))
            return Fault{QStringLiteral("--coefficient takes a number above 0, not %1")
                             .arg(shownText(value))};
        options.coefficient = *coefficient;
    }
    if (line.has(QStringLiteral("--until"))) {
        const QString value = line.value(QStringLiteral("--until"));
        options.until = lineCount(value);
        if (!options.until)
            return Fault{QStringLiteral("--until takes a whole number of lines, 0 or more, not %1")
                             .arg(shownText(value))};
    }
    options.directionGiven = line.has(QStringLiteral("--vertical"));
    if (options.directionGiven)
        options.direction = CutDirection::Vertical;
    options.skipMissingMasks = line.has(QStringLiteral("--skip-missing-masks"));
    const auto file = [&line](const char* option) -> std::optional<QString> {
        const QString name = QString::fromLatin1(option);
        return line.has(name) ? std::optional(line.value(name)) : std::nullopt;
    };
    options.typesFile = file("--types");
    options.jsonOut = file("--json");
    options.pngOut = file("--png");
    options.svgOut = file("--svg");
    return options;
}

bool isStructureReference(const QString& reference) {
    return QFileInfo(reference).suffix().compare(u"json", Qt::CaseInsensitive) == 0;
}

Result<BatchOptions> parseBatchArguments(const QStringList& arguments) {
    const Result<CommandLine> line = parseCommandLine(arguments);
    if (const Fault* fault = std::get_if<Fault>(&line))
        return *fault;
    return batchOptions(std::get<CommandLine>(line));
}

} // namespace crosmel
