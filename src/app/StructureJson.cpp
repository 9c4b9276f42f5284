/*
 * Writes the result of a route run as JSON text, joined piece by piece, which fixes the order of
 * the members and the line breaks. number and string turn single values into JSON, layerJson
 * combines them for one layer, and StructureJson adds the summary and the columns around that. The
 * caller must set the report and the engine, whose defaults are null.
 */
#include "app/StructureJson.h"

#include <charconv>
#include <cmath>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace crosmel {

namespace {

QByteArray number(float value) {
    // Thicknesses that grew past the float range have no JSON number.
    if (!std::isfinite(value))
        return "null";
    char text[32];
    // Without a precision to_chars gives the shortest text, such as 0.1 for 0.1f, which takes far
    // fewer than 32 characters. It writes no terminating zero, so the length comes from the
    // returned pointer.
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    return QByteArray(text, written.ptr - text);
}

QByteArray string(const QString& text) {
    // A one-element array gives the toolkit's escaping of the string; strip the brackets.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // The quotes stay in the result: the array ["a"] becomes "a", so callers add none of their
    // own.
    return array.mid(1, array.size() - 2);
}

QByteArray layerJson(const LayerRecord& layer) {
    return "{\"type\": " + string(layer.TypeLetter) + ", \"title\": " + string(layer.Title) +
           ", \"thickness\": " + number(layer.Thickness) +
           ", \"concentration\": " + number(layer.Concentration) +
           ", \"delta\": " + number(layer.Delta) +
           ", \"exposed\": " + (layer.Exposed ? "true" : "false") + "}";
}

} // namespace

QByteArray StructureJson(const StructureJsonInput& input) {
    const RouteRunReport& report = *input.report;
    QByteArray json = "{\"route\": " + string(input.route) + ",\n";
    json += " \"cut\": {\"x\": " + number(input.cutX) + ", \"y\": " + number(input.cutY) + "},\n";
    json += " \"coefficient\": " + number(input.coefficient) + ",\n";
    json += " \"steps_executed\": " + QByteArray::number(report.stepsExecuted) + ",\n";
    json += " \"stopped_at\": " +
            (report.stoppedAt ? QByteArray::number(*report.stoppedAt) : QByteArray("null")) + ",\n";
    // Whether there is an error depends on stoppedAt, not on the text, so a completed run gives
    // null.
    json += " \"error\": " + (report.stoppedAt ? string(report.error) : QByteArray("null")) + ",\n";
    json += " \"messages\": [";
    for (std::size_t i = 0; i < report.messages.size(); ++i)
        json += (i > 0 ? ", " : "") + string(report.messages[i].text);
    json += "],\n \"columns\": [\n";
    const SimColumns& columns = input.engine->columns();
    for (int i = 0; i < ColumnCount; ++i) {
        // A column's x is the picked x plus its index: from 10, the first three columns are at 10,
        // 11 and 12.
        json += "  {\"x\": " + number(input.engine->pickedX() + static_cast<float>(i)) +
                ", \"layers\": [";
        const LayerStack& stack = columns[static_cast<std::size_t>(i)];
        // The comma goes before each layer but the first, so an empty stack gives [].
        for (std::size_t l = 0; l < stack.size(); ++l)
            json += (l > 0 ? ", " : "") + layerJson(stack[l]);
        json += i + 1 < ColumnCount ? "]},\n" : "]}\n";
    }
    json += " ]}\n";
    return json;
}

} // namespace crosmel
