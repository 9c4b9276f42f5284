/*
 * Turns a parsed command line into checked BatchOptions. The options are read in a fixed order,
 * and the first wrong one ends the reading with a Fault that quotes the value, so a returned
 * BatchOptions has passed every check here. Later steps rest on earlier ones: the reference
 * decides whether a cut is required, and the default title needs the cut, the direction and the
 * picture options. When a structure file supplies the cut, takeReferenceCut must run afterwards to
 * fill it in and renew the title.
 */
#include "program/BatchOptions.h"

#include "base/ShownText.h"
#include "layout/UndergoCoefficient.h"
#include "program/StepAnimation.h"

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
    // The C locale keeps the reading independent of the user's settings, where a comma might be
    // the decimal point.
    const double value = QLocale::c().toDouble(text, &ok);
    // The text "inf" or "nan" can parse as a number, hence the finite check. The bound of 1e30
    // lies well inside the range of float, so the cast below cannot overflow.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e30)
        return std::nullopt;
    return static_cast<float>(value);
}

// A whole number of lines, 0 or more, written in digits; one past every route's end stands
// for any larger number.
std::optional<int> lineCount(const QString& text) {
    // all_of is true for an empty text, so emptiness is tested separately. The digit check also
    // refuses a sign or spaces, which toULongLong alone would let through.
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    // "12" gives 12, while "99999999999" exceeds int and gives its maximum. A text too long even
    // for 64 bits makes ok false and ends at the same maximum.
    return ok && value < static_cast<qulonglong>(std::numeric_limits<int>::max())
               ? static_cast<int>(value)
               : std::numeric_limits<int>::max();
}

// A picture size: a whole number of pixels from 1 to the largest a picture may be.
std::optional<int> pixelCount(const QString& text) {
    const std::optional<int> count = lineCount(text);
    // lineCount accepts 0, which is no picture size, so the lower bound is tested here.
    return count && *count >= 1 && *count <= MaxPictureHeight ? count : std::nullopt;
}

// The title of a framed picture without --title: the route file and the cut.
QString defaultTitle(const BatchOptions& options) {
    return defaultPictureTitle(options.route,
                               CutLine{options.cutX, options.cutY, options.direction});
}

} // namespace

Result<BatchOptions> batchOptions(const CommandLine& line) {
    BatchOptions options;
    options.route = line.value(QStringLiteral("--simulate"));
    if (options.route.isEmpty())
        return Fault{QStringLiteral("--simulate ROUTE is missing")};
    // Read before the cut, because a structure file as reference makes --cut optional.
    if (line.has(QStringLiteral("--compare")))
        options.reference = line.value(QStringLiteral("--compare"));
    options.cutGiven = line.has(QStringLiteral("--cut"));
    if (!options.cutGiven && !(options.reference && isStructureReference(*options.reference)))
        return Fault{QStringLiteral("--cut X,Y is missing")};
    if (options.cutGiven) {
        const QString cut = line.value(QStringLiteral("--cut"));
        const QStringList parts = cut.split(u',');
        // "0,300" splits into two parts. "0" gives one and "0,300,5" three, and both end as
        // nullopt, so the single check below covers a wrong count as well as a wrong number.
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
        // Checked after the value, so a malformed tolerance is reported first even when --compare
        // is missing too.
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
    // Remembered apart from the direction: without --vertical the cut is horizontal by default,
    // but a structure file may still set another direction.
    options.directionGiven = line.has(QStringLiteral("--vertical"));
    if (options.directionGiven)
        options.direction = CutDirection::Vertical;
    options.skipMissingMasks = line.has(QStringLiteral("--skip-missing-masks"));
    // Keeps an option that was not given apart from one given with an empty value.
    const auto file = [&line](const char* option) -> std::optional<QString> {
        const QString name = QString::fromLatin1(option);
        return line.has(name) ? std::optional(line.value(name)) : std::nullopt;
    };
    options.typesFile = file("--types");
    options.jsonOut = file("--json");
    options.pngOut = file("--png");
    options.svgOut = file("--svg");
    options.animateOut = file("--animate");
    if (line.has(QStringLiteral("--frame-ms"))) {
        const QString value = line.value(QStringLiteral("--frame-ms"));
        const std::optional<int> ms = lineCount(value);
        // lineCount turns a huge number into the maximum of int, which the upper limit then
        // refuses.
        if (!ms || *ms < 1 || *ms > 65535)
            return Fault{QStringLiteral("--frame-ms takes a whole number of milliseconds from 1 "
                                        "to 65535, not %1")
                             .arg(shownText(value))};
        options.frameMs = *ms;
    }
    for (const char* name : {"--height", "--width"}) {
        const QString option = QString::fromLatin1(name);
        if (!line.has(option))
            continue;
        const QString value = line.value(option);
        const std::optional<int> pixels = pixelCount(value);
        if (!pixels)
            return Fault{QStringLiteral("%1 takes a whole number of pixels from 1 to %2, not %3")
                             .arg(option)
                             .arg(MaxPictureHeight)
                             .arg(shownText(value))};
        (option == u"--height" ? options.picture.height : options.picture.width) = pixels;
    }
    options.picture.legend = line.has(QStringLiteral("--legend"));
    options.picture.axes = line.has(QStringLiteral("--axes"));
    // Comes last because the default title quotes the cut and isPlain depends on the picture
    // options read above. An animation gets a title even when its picture is otherwise plain.
    options.titleGiven = line.has(QStringLiteral("--title"));
    if (options.titleGiven)
        options.picture.title = line.value(QStringLiteral("--title"));
    else if (!options.picture.isPlain() || options.animateOut)
        options.picture.title = defaultTitle(options);
    return options;
}

void takeReferenceCut(BatchOptions& options, float x, float y, CutDirection direction) {
    if (!options.cutGiven) {
        options.cutX = x;
        options.cutY = y;
        // A given --vertical is kept even if the reference was cut horizontally; the caller then
        // sees the difference and can refuse it.
        if (!options.directionGiven)
            options.direction = direction;
    }
    // The title was made while the cut still had its defaults, so it is made again. A picture
    // without a title stays without one.
    if (!options.titleGiven && options.picture.title)
        options.picture.title = defaultTitle(options);
}

QString cutText(const CutLine& cut) {
    return QStringLiteral("%1,%2 %3")
        .arg(cut.x)
        .arg(cut.y)
        .arg(cut.direction == CutDirection::Vertical ? u"vertical" : u"horizontal");
}

bool isStructureReference(const QString& reference) {
    // suffix takes what follows the last dot, so "key.old.JSON" counts as a structure file.
    return QFileInfo(reference).suffix().compare(u"json", Qt::CaseInsensitive) == 0;
}

Result<BatchOptions> parseBatchArguments(const QStringList& arguments) {
    const Result<CommandLine> line = parseCommandLine(arguments);
    // A fault of the parsing is passed on as it is, before any value is looked at.
    if (const Fault* fault = std::get_if<Fault>(&line))
        return *fault;
    return batchOptions(std::get<CommandLine>(line));
}

} // namespace crosmel
