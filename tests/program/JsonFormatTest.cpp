/*
 * Runs the batch program over the example routes and holds the JSON it prints against the schema
 * kept with the documentation. The first test takes each example three ways and expects an empty
 * list of violations. The second takes one good result, breaks one thing at a time and expects
 * exactly that violation to be reported, so that the empty lists of the first test mean something.
 * Both read the schema through schema() and put a type file in a temporary folder for the runs.
 */
#include "program/ProgramFolder.h"
#include "support/BatchRunner.h"
#include "support/JsonSchemaCheck.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

// EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. After a
// failed open or parse an object still comes back, but the failure is already recorded against the
// test.
QJsonObject schema() {
    QFile file(QStringLiteral(CROSMEL_SOURCE "/docs/json-format.schema.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

} // namespace

TEST(JsonFormat, EveryExamplesOutputFollowsTheDocumentedSchema) {
    TempFolder folder;
    folder.write(QStringLiteral("default.typ"), crosmel::defaultTypeFileBytes());
    const QStringList examples =
        QDir(QStringLiteral(CROSMEL_EXAMPLES)).entryList({QStringLiteral("*.sim")}, QDir::Files);
    // Without examples the loops below would check nothing and the test would pass.
    ASSERT_FALSE(examples.isEmpty());
    struct Case {
        QStringList options;
    };
    for (const QString& example : examples) {
        for (const Case& c : {Case{{}}, Case{{QStringLiteral("--vertical")}},
                              Case{{QStringLiteral("--until"), QStringLiteral("3")}}}) {
            SCOPED_TRACE((example + u' ' + c.options.join(u' ')).toStdString());
            const BatchRun run = RunBatchCapturing(
                QStringList{QStringLiteral("--simulate"),
                            QStringLiteral(CROSMEL_EXAMPLES "/") + example, QStringLiteral("--cut"),
                            QStringLiteral("0,300"), QStringLiteral("--types"),
                            folder.path(QStringLiteral("default.typ")), QStringLiteral("--json"),
                            QStringLiteral("-")} +
                c.options);
            // Status 1 alone ends the test here; a run with another status must still give JSON
            // that follows the schema.
            ASSERT_NE(run.status, 1) << run.standardError.toStdString();
            const QJsonObject json = run.json();
            EXPECT_EQ(json[u"format"], QJsonValue(1));
            EXPECT_EQ(JsonSchemaCheck::violations(json, schema()), QStringList());
        }
    }
}

TEST(JsonFormat, TheCheckFindsWhatDoesNotFollowTheSchema) {
    TempFolder folder;
    folder.write(QStringLiteral("default.typ"), crosmel::defaultTypeFileBytes());
    const QJsonObject good =
        RunBatchCapturing({QStringLiteral("--simulate"),
                           QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"), QStringLiteral("--cut"),
                           QStringLiteral("0,300"), QStringLiteral("--types"),
                           folder.path(QStringLiteral("default.typ")), QStringLiteral("--json"),
                           QStringLiteral("-")})
            .json();
    // The starting object has to follow the schema, or its own violations would join the one each
    // case expects.
    ASSERT_EQ(JsonSchemaCheck::violations(good, schema()), QStringList());
    struct Case {
        const char* what;
        // Takes the object by value, so each case breaks its own copy and good stays whole for the
        // next.
        QJsonObject (*broken)(QJsonObject);
        const char* violation;
    };
    for (const Case& c : {
             Case{"no format",
                  [](QJsonObject o) {
                      o.remove(u"format");
                      return o;
                  },
                  "$: lacks format"},
             Case{"a later format",
                  [](QJsonObject o) {
                      o[u"format"] = 2;
                      return o;
                  },
                  "$.format: not one of its values"},
             Case{"an unknown field",
                  [](QJsonObject o) {
                      o[u"colour"] = 1;
                      return o;
                  },
                  "$.colour: not a known field"},
             Case{"a step from 0",
                  [](QJsonObject o) {
                      o[u"stopped_at"] = 0;
                      return o;
                  },
                  "$.stopped_at: below its minimum"},
             Case{"a column short",
                  [](QJsonObject o) {
                      // toArray() gives a copy, so the shortened array has to be put back into the
                      // object.
                      QJsonArray columns = o[u"columns"].toArray();
                      columns.removeLast();
                      o[u"columns"] = columns;
                      return o;
                  },
                  "$.columns: too few items"},
             Case{"a layer's flag as text",
                  [](QJsonObject o) {
                      // Each level is taken out as a copy, so the change goes back from the inside
                      // out: layer, layers, column, columns.
                      QJsonArray columns = o[u"columns"].toArray();
                      QJsonObject column = columns[0].toObject();
                      QJsonArray layers = column[u"layers"].toArray();
                      QJsonObject layer = layers[0].toObject();
                      layer[u"exposed"] = QStringLiteral("no");
                      layers[0] = layer;
                      column[u"layers"] = layers;
                      columns[0] = column;
                      o[u"columns"] = columns;
                      return o;
                  },
                  "$.columns[0].layers[0].exposed: not of its type"},
         }) {
        SCOPED_TRACE(c.what);
        // The whole list is compared, so a second violation reported for the same fault fails the
        // case as well.
        EXPECT_EQ(JsonSchemaCheck::violations(c.broken(good), schema()),
                  QStringList{QString::fromLatin1(c.violation)});
    }
}
