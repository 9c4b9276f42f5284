// libFuzzer target for the route file and its lines: the bytes are split into lines as Open
// does; the lines are written and read back unchanged; every line that the editor reads is
// built again with single spaces and reads back field for field. Seeds: examples/*.sim,
// tests/data/*.sim.
#include "base/TextFile.h"
#include "FuzzCheck.h"
#include "route/RouteLine.h"

using namespace crosmel;

namespace {

const QStringList typeItemsOf{QStringLiteral("p "), QStringLiteral("n "), QStringLiteral("O "),
                              QStringLiteral("M "), QStringLiteral("F ")};

QStringList fieldTexts(const RouteStep& step) {
    QStringList fields;
    for (const RouteField field : fieldsOf(step.Operation))
        fields << step.*field;
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Result<QStringList> read = textFileLines(FuzzBytes(data, size));
    const QStringList* lines = std::get_if<QStringList>(&read);
    if (!lines)
        return 0;
    const Result<QByteArray> written = textFileBytes(*lines);
    Require(std::holds_alternative<QByteArray>(written), "lines that were read can be written");
    Require(textFileLines(std::get<QByteArray>(written)) == read,
            "written lines read back unchanged");
    for (qsizetype k = 0; k < lines->size(); ++k) {
        const auto step = ReadRouteLine(lines->at(k), typeItemsOf);
        if (const RouteStep* fields = std::get_if<RouteStep>(&step)) {
            const auto again = ReadRouteLine(BuildRouteLine(*fields, int(k) + 1), typeItemsOf);
            Require(std::holds_alternative<RouteStep>(again), "a built line reads back");
            Require(fieldTexts(std::get<RouteStep>(again)) == fieldTexts(*fields),
                    "a built line reads back field for field");
        }
    }
    return 0;
}
