/*
 * Walks a JSON value and its schema together and collects messages instead of stopping at the
 * first violation. violations() starts the recursion at the path "$"; check() descends into known
 * fields and array items, lengthening the path and adding to the same list. An empty list means
 * that no checked keyword was violated; keywords it does not look at are passed over silently.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

// Checks a JSON value against the part of JSON Schema that docs/json-format.schema.json uses:
// type (one or a list), enum, required, properties, additionalProperties false, items,
// minItems, maxItems, minimum and exclusiveMinimum. Every violation is listed with its path.
class JsonSchemaCheck {
public:
    static QStringList violations(const QJsonValue& value, const QJsonObject& schema) {
        QStringList found;
        check(value, schema, QStringLiteral("$"), found);
        return found;
    }

private:
    static bool hasType(const QJsonValue& value, const QString& type) {
        // toInteger() gives 0 for a number with a fraction, so 2.5 is compared with 0 and fails,
        // while 3.0 counts as an integer.
        if (type == u"integer")
            return value.isDouble() && value.toDouble() == static_cast<double>(value.toInteger());
        return (type == u"number" && value.isDouble()) || (type == u"string" && value.isString()) ||
               (type == u"boolean" && value.isBool()) || (type == u"null" && value.isNull()) ||
               (type == u"object" && value.isObject()) || (type == u"array" && value.isArray());
    }

    static void check(const QJsonValue& value, const QJsonObject& schema, const QString& path,
                      QStringList& found) {
        if (schema.contains(u"type")) {
            const QJsonValue type = schema[u"type"];
            // A single type name is wrapped in an array, so that both forms go through one loop;
            // one match is enough.
            const QJsonArray types = type.isArray() ? type.toArray() : QJsonArray{type};
            bool any = false;
            for (const QJsonValue& t : types)
                any = any || hasType(value, t.toString());
            if (!any) {
                found << path + QStringLiteral(": not of its type");
                // With the wrong type, the remaining rules are skipped for this value and whatever
                // lies in it.
                return;
            }
        }
        if (schema.contains(u"enum") && !schema[u"enum"].toArray().contains(value))
            found << path + QStringLiteral(": not one of its values");
        // Bounds apply to numbers only, so a null allowed by a type list passes them.
        if (value.isDouble()) {
            if (schema.contains(u"minimum") && value.toDouble() < schema[u"minimum"].toDouble())
                found << path + QStringLiteral(": below its minimum");
            if (schema.contains(u"exclusiveMinimum") &&
                value.toDouble() <= schema[u"exclusiveMinimum"].toDouble())
                found << path + QStringLiteral(": not above its minimum");
        }
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            // Absent keywords read as empty objects or arrays, so without properties or required
            // there is nothing to look up or demand.
            const QJsonObject properties = schema[u"properties"].toObject();
            for (const QJsonValue& name : schema[u"required"].toArray()) {
                if (!object.contains(name.toString()))
                    found << path + QStringLiteral(": lacks ") + name.toString();
            }
            for (auto it = object.begin(); it != object.end(); ++it) {
                const QString at = path + u'.' + it.key();
                // A field outside properties is refused only by a literal false; with
                // additionalProperties absent it passes unchecked.
                if (properties.contains(it.key()))
                    check(it.value(), properties[it.key()].toObject(), at, found);
                else if (schema[u"additionalProperties"] == QJsonValue(false))
                    found << at + QStringLiteral(": not a known field");
            }
        }
        if (value.isArray()) {
            const QJsonArray array = value.toArray();
            if (schema.contains(u"minItems") && array.size() < schema[u"minItems"].toInteger())
                found << path + QStringLiteral(": too few items");
            if (schema.contains(u"maxItems") && array.size() > schema[u"maxItems"].toInteger())
                found << path + QStringLiteral(": too many items");
            if (schema.contains(u"items")) {
                // One schema serves all items; the third item of a field a is reported at $.a[2].
                for (qsizetype i = 0; i < array.size(); ++i)
                    check(array[i], schema[u"items"].toObject(),
                          path + u'[' + QString::number(i) + u']', found);
            }
        }
    }
};
