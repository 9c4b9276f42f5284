#include "program/BatchOptions.h"

#include "layout/UndergoCoefficient.h"
#include "program/ConvertFiles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QLocale>

namespace crosmel {

namespace {

const QStringList ValueOptions = {QStringLiteral("--simulate"),    QStringLiteral("--cut"),
                                  QStringLiteral("--coefficient"), QStringLiteral("--types"),
                                  QStringLiteral("--json"),        QStringLiteral("--png"),
                                  QStringLiteral("--svg"),         QStringLiteral("--until")};
const QString SkipOption = QStringLiteral("--skip-missing-masks");
const QString VerticalOption = QStringLiteral("--vertical");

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

bool isBatchInvocation(const QStringList& arguments) {
    // Any batch option, even without the others, asks for the batch (and gets the usage)
    // rather than for the window.
    for (const QString& argument : arguments) {
        if (ValueOptions.contains(argument) || argument == SkipOption ||
            argument == VerticalOption || argument == HelpOption || argument == ConvertOption)
            return true;
    }
    return false;
}

QString batchUsage() {
    return QStringLiteral(
        "usage: crosmel --simulate ROUTE --cut X,Y [--coefficient C] [--types FILE]\n"
        "               [--json OUT] [--png OUT] [--svg OUT] [--skip-missing-masks]\n"
        "               [--vertical] [--until N]\n"
        "  ROUTE   a route (.sim) or layout (.top) file; both files of its base name are read\n"
        "  X,Y     the cut point in layout units, written with \".\"; the cut runs to the\n"
        "          right from it, or downwards with --vertical\n"
        "  N       execute only the first N route lines (a whole number, 0 or more)\n"
        "  C       the under-go coefficient of the mask edges, above 0 (default 0.5)\n"
        "  FILE    the material type file (default: the one the program uses)\n"
        "  OUT     where to write the structure as JSON (- for standard output) or the\n"
        "          cross-section picture as PNG or as SVG\n"
        "       crosmel --convert IN OUT\n"
        "  IN OUT  a layout file (.top) and a GDSII file (.gds), either way round\n"
        "exit status: 0 done, 1 wrong arguments, 2 a file cannot be read, is not valid or\n"
        "cannot be written, 3 the run stopped at a step\n");
}

Result<BatchOptions> parseBatchArguments(const QStringList& arguments) {
    // A batch option without the route it works on is named as such, before the words ahead of
    // it (a document name that was meant for --simulate, say) are taken for unknown options.
    if (!arguments.contains(QStringLiteral("--simulate"))) {
        for (const QString& argument : arguments) {
            if (ValueOptions.contains(argument) || argument == SkipOption)
                return Fault{QStringLiteral("%1 needs --simulate ROUTE").arg(argument)};
        }
    }
    BatchOptions options;
    bool haveRoute = false;
    bool haveCut = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == SkipOption) {
            options.skipMissingMasks = true;
            continue;
        }
        if (argument == VerticalOption) {
            options.direction = CutDirection::Vertical;
            continue;
        }
        if (!ValueOptions.contains(argument))
            return Fault{QStringLiteral("unknown argument: %1").arg(argument)};
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
            return Fault{QStringLiteral("%1 needs a value").arg(argument)};
        const QString value = arguments[++i];
        if (argument == u"--simulate") {
            options.route = value;
            haveRoute = true;
        } else if (argument == u"--cut") {
            const QStringList parts = value.split(u',');
            const auto x = parts.size() == 2 ? plainNumber(parts[0]) : std::nullopt;
            const auto y = parts.size() == 2 ? plainNumber(parts[1]) : std::nullopt;
            if (!x || !y)
                return Fault{QStringLiteral("--cut takes X,Y as two numbers, not %1").arg(value)};
            options.cutX = *x;
            options.cutY = *y;
            haveCut = true;
        } else if (argument == u"--coefficient") {
            const auto coefficient = plainNumber(value);
            if (!coefficient || !isUndergoCoefficient(*coefficient))
                return Fault{
                    QStringLiteral("--coefficient takes a number above 0, not %1").arg(value)};
            options.coefficient = *coefficient;
        } else if (argument == u"--types") {
            options.typesFile = value;
        } else if (argument == u"--json") {
            options.jsonOut = value;
        } else if (argument == u"--until") {
            options.until = lineCount(value);
            if (!options.until)
                return Fault{
                    QStringLiteral("--until takes a whole number of lines, 0 or more, not %1")
                        .arg(value)};
        } else if (argument == u"--png") {
            options.pngOut = value;
        } else {
            options.svgOut = value;
        }
    }
    if (!haveRoute)
        return Fault{QStringLiteral("--simulate ROUTE is missing")};
    if (!haveCut)
        return Fault{QStringLiteral("--cut X,Y is missing")};
    return options;
}

} // namespace crosmel
