/*
 * Reads a structure file back into a ReferenceStructure, checking in turn the JSON itself, the
 * cut, the optional step count and the columns with their layers. The first thing wrong ends the
 * reading with a fault that names the file, so a caller gets either a complete reference or none.
 * Missing or mistyped objects are read as empty ones, which lets the checks on their members catch
 * both cases.
 */
#include "program/ReferenceJson.h"

#include "base/ReadFile.h"
#include "base/ShownText.h"

#include <cmath>
#include <limits>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace crosmel {

namespace {

// Converts only after the range check, since casting a double beyond the float range is undefined:
// 1e39 gives nothing, as the largest float is about 3.4e38.
std::optional<float> floatOf(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(number);
}

// A layer's thickness: a number, or null for one that grew past the float range.
std::optional<float> thicknessOf(const QJsonValue& value) {
    // A missing thickness is undefined rather than null, so it goes on to floatOf and is refused
    // instead of being read as infinite.
    if (value.isNull())
        return std::numeric_limits<float>::infinity();
    return floatOf(value);
}

} // namespace

Result<ReferenceStructure> readReferenceBytes(const QString& path, const QByteArray& bytes) {
    const auto fault = [&path](const QString& reason) {
        return Fault{QStringLiteral("%1 is not a structure written by --json: %2")
                         .arg(shownPath(path), reason)};
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return fault(QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        return fault(QStringLiteral("it is not an object"));
    const QJsonObject root = document.object();

    ReferenceStructure reference;
    // A "cut" that is missing or no object becomes an empty object here, and the one check below
    // then reports it.
    const QJsonObject cut = root.value(u"cut").toObject();
    const auto x = floatOf(cut.value(u"x"));
    const auto y = floatOf(cut.value(u"y"));
    const QString direction = cut.value(u"direction").toString();
    if (!x || !y || (direction != u"horizontal" && direction != u"vertical"))
        return fault(QStringLiteral("\"cut\" lacks its x, y or direction"));
    reference.cutX = *x;
    reference.cutY = *y;
    reference.direction =
        direction == u"vertical" ? CutDirection::Vertical : CutDirection::Horizontal;

    // Only a missing member leaves stepsExecuted empty; a null or a string is present and
    // therefore a fault.
    if (const QJsonValue steps = root.value(u"steps_executed"); !steps.isUndefined()) {
        const double count = steps.toDouble(-1);
        // The range is checked before the cast to int, and the comparison with floor refuses
        // fractions: 28.5 against 28.
        if (!steps.isDouble() || count < 0 || count > std::numeric_limits<int>::max() ||
            count != std::floor(count))
            return fault(QStringLiteral("\"steps_executed\" is not a whole number, 0 or more"));
        reference.stepsExecuted = static_cast<int>(count);
    }

    const QJsonValue columnsValue = root.value(u"columns");
    // toArray gives an empty list for any other type, so isArray is asked as well to keep the
    // check about the type explicit.
    const QJsonArray columns = columnsValue.toArray();
    if (!columnsValue.isArray() || columns.size() != ColumnCount)
        return fault(QStringLiteral("\"columns\" is not a list of %1").arg(ColumnCount));
    reference.columns.reserve(ColumnCount);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const QJsonValue layersValue = columns[c].toObject().value(u"layers");
        if (!layersValue.isArray())
            return fault(QStringLiteral("column %1 has no list of layers").arg(c));
        const QJsonArray layers = layersValue.toArray();
        // Filled in place; on a fault the half-built reference is dropped with the function's
        // locals.
        ComparedColumn& column = reference.columns.emplace_back();
        column.reserve(static_cast<std::size_t>(layers.size()));
        for (qsizetype l = 0; l < layers.size(); ++l) {
            const QJsonObject layer = layers[l].toObject();
            const QJsonValue type = layer.value(u"type");
            const auto thickness = thicknessOf(layer.value(u"thickness"));
            // In the message layers count from 1 but columns from 0: the very first layer is
            // "layer 1 of column 0".
            if (!type.isString() || !thickness)
                return fault(QStringLiteral("layer %1 of column %2 lacks its type or thickness")
                                 .arg(l + 1)
                                 .arg(c));
            column.push_back({type.toString(), *thickness});
        }
    }
    return reference;
}

Result<ReferenceStructure> readReferenceJson(const QString& path) {
    const Result<QByteArray> bytes = readWholeFile(path, ReferenceJsonSizeLimit);
    if (const Fault* fault = std::get_if<Fault>(&bytes))
        return *fault;
    return readReferenceBytes(path, std::get<QByteArray>(bytes));
}

} // namespace crosmel
