/*
 * Runs batch command lines and checks what a caller sees: the exit status, standard output,
 * standard error and the files written. The BatchSimulation tests put a layout, a type file and
 * usually a route into a temporary folder, pass arguments to RunBatchCapturing and read the JSON
 * or picture bytes back. The BatchProgram tests mostly start the built executable with QProcess,
 * because the environment, the loaded libraries and the display belong to a real process. The
 * statuses expected are 0 for success, 1 for wrong arguments or no display, 2 for a file or output
 * that cannot be used, and 3 for a route that stops at a step.
 */
#include "base/TextFile.h"
#include "layout/TopFile.h"
#include "program/ProgramFolder.h"
#include "program/ProgramStart.h"
#include "program/StringTable.h"
#include "simulation/CrossSection.h"
#include "simulation/RouteRun.h"
#include "support/BatchRunner.h"
#include "support/FaultText.h"
#include "support/NonRegularFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <sys/stat.h>

using namespace crosmel;

namespace {

// A document pair chip.sim / chip.top with mask Gate from x 100 to 300 (y 100 to 200) and the
// default material types beside it.
class BatchSimulation : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so no test sees another's files. It writes no
    // chip.sim; a test that simulates that file has to call route() first.
    void SetUp() override {
        const auto layout = std::make_unique<LayoutModel>();
        layout->Masks[0].Name = QStringLiteral("Gate");
        layout->MaskCount = 1;
        // The points are x, y pairs, and the last pair repeats the first to close the outline:
        // five pairs for four corners.
        layout->Areas[0].Points = {100, 100, 300, 100, 300, 200, 100, 200, 100, 100};
        layout->Areas[0].Name = QStringLiteral("1");
        layout->AreaCount = 1;
        // std::get throws if the layout could not be turned into bytes, so a broken set-up fails
        // the test at once.
        folder.write(QStringLiteral("chip.top"), std::get<QByteArray>(topFileBytes(*layout)));
        folder.write(QStringLiteral("default.typ"), defaultTypeFileBytes());
    }

    // Each call replaces chip.sim, so a loop can run a different route in each round with the same
    // arguments.
    void route(const QStringList& lines) const {
        folder.write(QStringLiteral("chip.sim"), std::get<QByteArray>(textFileBytes(lines)));
    }

    QString path(const char* name) const { return folder.path(QString::fromLatin1(name)); }

    // The arguments for chip.sim cut at (0, 150) with the default types, unless the others
    // name a cut or types of their own, then the others.
    QStringList arguments(const QStringList& more = {}) const {
        QStringList all{QStringLiteral("--simulate"), path("chip.sim")};
        // The defaults are added just when the caller has not named the option, so neither --cut
        // nor --types is passed twice. With {"--vertical", "--cut", "150,0"} the default 0,150 is
        // left out and the default types are still added.
        if (!more.contains(QStringLiteral("--cut")))
            all << QStringLiteral("--cut") << QStringLiteral("0,150");
        if (!more.contains(QStringLiteral("--types")))
            all << QStringLiteral("--types") << path("default.typ");
        return all + more;
    }

    // Sends the JSON to standard output, so a test can read the structure with run.json() without
    // a file in between.
    BatchRun runWithJson(const QStringList& more = {}) const {
        return RunBatchCapturing(
            arguments(QStringList{QStringLiteral("--json"), QStringLiteral("-")} + more));
    }

    TempFolder folder;
};

// A short route that succeeds. With the cut at y = 150 the etch takes 1 of the 5 units in columns
// 100 to 300, which leaves 4 there and 5 elsewhere.
const QStringList substrateAndEtch = {QStringLiteral("1 SUBS Si p 1E15 5"),
                                      QStringLiteral("2 MASK R Exp1 Gate POSI"),
                                      QStringLiteral("3 ETCH E 1")};

} // namespace

TEST_F(BatchSimulation, WrongArgumentsAreOneLinePointingToTheHelp) {
    struct Case {
        const char* arguments;
        const char* reason;
    };
    // These faults must be found before any file is opened: chip.sim has not been written, yet the
    // status is 1 for the arguments and not 2 for a file. A route name without --simulate in front
    // of it does not count as the route.
    for (const Case& c :
         {Case{"--cut 1,2", "--cut needs --simulate ROUTE"},
          Case{"examples/nmos.sim --cut 0,300", "--cut needs --simulate ROUTE"},
          Case{"--skip-missing-masks --json out.json",
               "--skip-missing-masks needs --simulate ROUTE"},
          Case{"--simulate chip.sim", "--cut X,Y is missing"},
          Case{"--simulate chip.sim --cut 1;2", "--cut takes X,Y as two numbers"},
          Case{"--simulate chip.sim --cut 1,2 --json", "--json needs a value"},
          Case{"--simulate chip.sim --cut 1,2 --coefficient -1",
               "--coefficient takes a number above 0, not -1"},
          Case{"--simulate chip.sim --cut 1,2 --verbose", "unknown option --verbose"}}) {
        SCOPED_TRACE(c.arguments);
        const BatchRun run = RunBatchCapturing(QString::fromLatin1(c.arguments).split(u' '));
        EXPECT_EQ(run.status, 1);
        // The reason is compared as a beginning, so the message may go on after it. Together with
        // the fixed ending and the count of one line break, this holds the whole message to a
        // single line.
        EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("crosmel: ") + c.reason))
            << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.endsWith(QStringLiteral(" (see crosmel --help)\n")))
            << run.standardError.toStdString();
        EXPECT_EQ(run.standardError.count(u'\n'), 1);
        EXPECT_EQ(run.standardOutput, QByteArray());
    }
    // Help that was asked for is a success and goes to standard output, while the refusals above
    // leave standard output empty.
    const BatchRun help = RunBatchCapturing({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.standardOutput.startsWith("usage: crosmel"));
}

TEST_F(BatchSimulation, FilesThatCannotBeUsedExitWithStatusTwo) {
    route(substrateAndEtch);
    // A folder under the route's name: it exists, but it cannot be read as a file. It is reached
    // by way of folder.top, a copy of the good layout written further down, because a route may be
    // named by its .top file.
    QDir(folder.path()).mkdir(QStringLiteral("folder.sim"));
    folder.write(QStringLiteral("broken.top"), "bad");
    struct Case {
        const char* name;
        QStringList arguments;
        const char* named; // the file the message names
    };
    // The list holds just names, so files may still be made after it, as long as they exist before
    // the loop. broken.top has no broken.sim beside it, and the message must still name the
    // layout. /dev/zero has no end, so reading it to the end would never finish. A named pipe
    // without a writer would block a plain open, so a hang in that case is a failure too.
    const Case cases[] = {
        {"no such route", {"--simulate", path("none.sim"), "--cut", "0,150"}, "none.sim"},
        {"route file is a folder",
         {"--simulate", path("folder.top"), "--cut", "0,150"},
         "folder.sim"},
        {"layout not valid", {"--simulate", path("broken.top"), "--cut", "0,150"}, "broken.top"},
        {"no such type file", arguments({"--types", path("none.typ")}), "none.typ"},
        {"type file is a device", arguments({"--types", "/dev/zero"}), "zero"},
        {"route is a named pipe", {"--simulate", path("pipe.sim"), "--cut", "0,150"}, "pipe.sim"},
        {"JSON cannot be written", arguments({"--json", path("missing/out.json")}), "out.json"},
        {"PNG cannot be written", arguments({"--png", path("missing/out.png")}), "out.png"},
    };
    folder.write(QStringLiteral("folder.top"), folder.read(QStringLiteral("chip.top")));
    // The encoded name is a temporary that lives until the end of this expression, long enough for
    // mkfifo to use its pointer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.sim")).constData(), 0600), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchRun run = RunBatchCapturing(c.arguments);
        EXPECT_EQ(run.status, 2);
        // Just the last part of the name is looked for. That lets one check serve files in the
        // folder as well as /dev/zero, for which path("zero") also ends in "zero".
        EXPECT_TRUE(
            run.standardError.contains(QDir::toNativeSeparators(path(c.named)).section(u'/', -1)))
            << run.standardError.toStdString();
        // The arguments were right, so the message is about the file and does not send the user to
        // the usage text.
        EXPECT_FALSE(run.standardError.contains(QStringLiteral("usage:")));
    }
}

// An output named as a named pipe or a character device is written into and stays what it
// is; a block device or a socket is refused by what it is.
TEST_F(BatchSimulation, OutputsIntoPipesAndDevicesAreWrittenAsTheyAre) {
    route(substrateAndEtch);
    ASSERT_TRUE(makeFifo(path("pipe")));
    // An ordinary user may not make device nodes. The result is kept so that the device cases can
    // be left out while the pipe and the socket are still tried.
    const bool devices =
        makeDevice(path("null"), S_IFCHR, 1, 3) && makeDevice(path("disk"), S_IFBLK, 7, 0);
    // Stays in scope for the whole test, so the socket's node is there for each of the three
    // options.
    const BoundSocket socket(path("socket"));
    struct Case {
        const char* node;
        mode_t type;
        int status;
        const char* error; // what standard error says after the node's name
    };
    const Case cases[] = {
        {"pipe", S_IFIFO, 0, nullptr},
        {"null", S_IFCHR, 0, nullptr},
        {"disk", S_IFBLK, 2, "it is a block device"},
        {"socket", S_IFSOCK, 2, "it is a socket"},
    };
    for (const char* option : {"--json", "--png", "--svg"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(option) + " " + c.node);
            if (c.type == S_IFCHR || c.type == S_IFBLK) {
                if (!devices)
                    continue;
            }
            // The reader has to be there before the run starts, because opening a pipe for writing
            // waits for a reader, and a full pipe blocks the writer until someone empties it.
            FifoReader reader(path("pipe"));
            const BatchRun run = RunBatchCapturing(arguments({option, path(c.node)}));
            const QByteArray received = reader.stop();
            EXPECT_EQ(run.status, c.status) << run.standardError.toStdString();
            // Saving by writing a new file and renaming it over the name would turn the node into
            // a regular file; this check would catch that.
            EXPECT_EQ(fileType(path(c.node)), c.type);
            if (c.error) {
                EXPECT_EQ(run.standardError, QStringLiteral("crosmel: %1 cannot be saved: %2.\n")
                                                 .arg(path(c.node), QLatin1String(c.error)));
            }
            // The pipe is the one node whose bytes can be read back here.
            if (c.type != S_IFIFO)
                continue;
            const QByteArray start = qstrcmp(option, "--json") == 0  ? "{"
                                     : qstrcmp(option, "--png") == 0 ? "\x89PNG"
                                                                     : "<?xml";
            EXPECT_TRUE(received.startsWith(start)) << received.left(20).toStdString();
            // The right beginning alone would also fit an output that broke off after its first
            // bytes.
            EXPECT_GT(received.size(), 1000);
        }
    }
    // Placed after the loop because GTEST_SKIP leaves the test: the pipe and the socket have been
    // checked by then, and a failure found among them still counts.
    if (!devices)
        GTEST_SKIP() << "this user may not make device nodes: the devices were not tried";
}

// A picture is written in the kind its name's extension says, whichever option named it, as
// "Save picture..." does; a name without either extension gets the option's kind.
TEST_F(BatchSimulation, APictureFollowsTheExtensionOfItsName) {
    route(substrateAndEtch);
    struct Case {
        const char* option;
        const char* name;
        const char* start;
    };
    // The extension is compared without regard to case, as c.SVG and f.Png show. The names d and
    // g.picture have neither extension, so the option decides. The kind is read from the first
    // bytes of the file, not from its name.
    for (const Case& c : {Case{"--png", "a.png", "\x89PNG"}, Case{"--png", "b.svg", "<?xml"},
                          Case{"--png", "c.SVG", "<?xml"}, Case{"--png", "d", "\x89PNG"},
                          Case{"--svg", "e.svg", "<?xml"}, Case{"--svg", "f.Png", "\x89PNG"},
                          Case{"--svg", "g.picture", "<?xml"}}) {
        SCOPED_TRACE(std::string(c.option) + " " + c.name);
        const BatchRun run = RunBatchCapturing(arguments({c.option, path(c.name)}));
        EXPECT_EQ(run.status, 0) << run.standardError.toStdString();
        EXPECT_TRUE(folder.read(QString::fromLatin1(c.name)).startsWith(c.start));
    }
}

// "-" stands for the standard output for every output, and no file of that name appears.
TEST_F(BatchSimulation, ADashIsTheStandardOutputForEveryOutput) {
    route(substrateAndEtch);
    const QString before = QDir::currentPath();
    // A file wrongly named "-" would be made in the current folder, so that has to be the folder
    // searched below.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // The current folder belongs to the whole process. The destructor sets it back even when an
    // ASSERT leaves the test early, and before the fixture's temporary folder goes. The member
    // named folder is the former path here, not the fixture's folder.
    struct Restore {
        QString folder;
        ~Restore() { QDir::setCurrent(folder); }
    } restore{before};
    struct Case {
        const char* option;
        const char* start;
    };
    for (const Case& c :
         {Case{"--json", "{"}, Case{"--png", "\x89PNG\r\n"}, Case{"--svg", "<?xml"}}) {
        SCOPED_TRACE(c.option);
        const BatchRun run = RunBatchCapturing(arguments({c.option, "-"}));
        EXPECT_EQ(run.status, 0) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardOutput.startsWith(c.start));
        EXPECT_FALSE(folder.exists(QStringLiteral("-")));
    }
    // The picture is the one a file would hold.
    ASSERT_EQ(RunBatchCapturing(arguments({"--png", path("cut.png")})).status, 0);
    EXPECT_EQ(RunBatchCapturing(arguments({"--png", "-"})).standardOutput,
              folder.read(QStringLiteral("cut.png")));
}

TEST_F(BatchSimulation, AStopNamesTheStepAndKeepsTheStructureBeforeIt) {
    struct Case {
        const char* name;
        const char* line2;
        const char* error;
    };
    for (const Case& c : {
             Case{"missing mask", "2 MASK R Exp1 Drain POSI",
                  "Step 2 (MASK) is not executed: the mask Drain is not in the layout."},
             Case{"not a number", "2 ETCH E 0.5x",
                  "Step 2 (ETCH) is not executed: the depth \"0.5x\" is not a number."},
             Case{"too tall", "2 DEPO P n 1E30",
                  "Step 2 (DEPO) is not executed: the thickness \"1E30\" makes the structure "
                  "taller than 1e+30 units."},
         }) {
        SCOPED_TRACE(c.name);
        // The second line alone changes. The first always succeeds, and the third would change the
        // structure if the run wrongly went on after the stop.
        route({QStringLiteral("1 SUBS Si p 1E15 5"), QString::fromLatin1(c.line2),
               QStringLiteral("3 ETCH E 1")});
        const BatchRun run = runWithJson();
        // Status 3 does not hold back the result: the JSON is still written, with the error in it
        // as well as on standard error.
        EXPECT_EQ(run.status, 3);
        EXPECT_TRUE(run.standardError.contains(QString::fromLatin1(c.error)))
            << run.standardError.toStdString();
        const QJsonObject json = run.json();
        EXPECT_EQ(json[u"steps_executed"].toInt(), 1);
        // The step that failed, not the last one that ran: step 1 was executed, step 2 was not, so
        // the two numbers are 1 and 2.
        EXPECT_EQ(json[u"stopped_at"].toInt(), 2);
        EXPECT_EQ(json[u"error"].toString(), QString::fromLatin1(c.error));
        const QJsonArray columns = json[u"columns"].toArray();
        ASSERT_EQ(columns.size(), 600);
        for (const QJsonValue column : columns) {
            const QJsonArray layers = column[u"layers"].toArray();
            ASSERT_EQ(layers.size(), 1);
            // The substrate of step 1 as it was laid down. Had step 3 still run, 4 units would be
            // left.
            EXPECT_EQ(layers[0][u"thickness"].toDouble(), 5.0);
        }
    }
}

TEST_F(BatchSimulation, SkippingMissingMasksAndEtchingThroughAreWarnings) {
    route({QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 MASK R Exp1 Drain POSI"),
           QStringLiteral("3 ETCH E 1"), QStringLiteral("4 ETCH E 10")});
    // The same route without the option, to show that it is the option that turns the stop into a
    // warning.
    const BatchRun stopped = runWithJson();
    EXPECT_EQ(stopped.status, 3);

    const BatchRun run = runWithJson({QStringLiteral("--skip-missing-masks")});
    EXPECT_EQ(run.status, 0) << run.standardError.toStdString();
    const QJsonObject json = run.json();
    // The skipped mask counts as an executed step, so all four lines are counted.
    EXPECT_EQ(json[u"steps_executed"].toInt(), 4);
    EXPECT_TRUE(json[u"stopped_at"].isNull());
    EXPECT_TRUE(json[u"error"].isNull());
    // The JSON gives the messages without a step number, while standard error puts "warning: step
    // N" in front of each. The mask's text is taken from the program's own function, so a change
    // of its wording does not break this test.
    EXPECT_EQ(json[u"messages"].toArray(),
              (QJsonArray{missingMaskText(QStringLiteral("Drain"), missingMaskTableTexts()),
                          QStringLiteral("Last command made through substitution")}));
    EXPECT_EQ(run.standardError,
              QStringLiteral("crosmel: warning: step 2: %1\n"
                             "crosmel: warning: step 4: Last command made through substitution\n")
                  .arg(missingMaskText(QStringLiteral("Drain"), missingMaskTableTexts())));
    // The skipped mask leaves the etch of step 3 unmasked: every column lost 1 unit, then all.
    for (const QJsonValue column : json[u"columns"].toArray())
        ASSERT_EQ(column[u"layers"].toArray(), QJsonArray());
}

TEST_F(BatchSimulation, ALineWithoutAnOperationIsNotedAndTheRunGoesOn) {
    route({QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 OXDI Field 1"),
           QStringLiteral("3 ETCH E 1")});
    const BatchRun run = runWithJson();
    EXPECT_EQ(run.status, 0);
    const QString note = QStringLiteral("line 2: OXDI is not an operation; the line does nothing");
    // Called a note, not a warning, and it gives the line of the route. It is the whole of
    // standard error, so nothing else may be reported.
    EXPECT_EQ(run.standardError, QStringLiteral("crosmel: note: ") + note + u'\n');
    const QJsonObject json = run.json();
    // The line that does nothing is counted too, so the count matches the number of lines and not
    // the number of changes.
    EXPECT_EQ(json[u"steps_executed"].toInt(), 3);
    EXPECT_TRUE(json[u"stopped_at"].isNull());
    EXPECT_EQ(json[u"messages"].toArray(), QJsonArray{note});
    // No mask is in force, so the etch of step 3 takes 1 of the 5 units in each column.
    for (const QJsonValue column : json[u"columns"].toArray())
        ASSERT_EQ(column[u"layers"].toArray()[0][u"thickness"].toDouble(), 4.0);
}

TEST_F(BatchSimulation, JsonNumbersReadBackExactly) {
    // Values such as 0.1, 0.3 and 1.2345678E15 have no exact float, so a number written with too
    // few digits would read back as a different float.
    const QStringList lines = {
        QStringLiteral("1 SUBS Si p 1.2345678E15 0.1"), QStringLiteral("2 DEPO Glass O 0.3"),
        QStringLiteral("3 MASK R Exp1 Gate POSI"), QStringLiteral("4 DOPE n 7.77E19 0.05 0.0123")};
    route(lines);
    // The route is named by its layout, chip.top, and the lines written to chip.sim are the ones
    // that run.
    const BatchRun run =
        RunBatchCapturing({QStringLiteral("--simulate"), path("chip.top"), QStringLiteral("--cut"),
                           QStringLiteral("10.5,150"), QStringLiteral("--coefficient"),
                           QStringLiteral("0.3"), QStringLiteral("--types"), path("default.typ"),
                           QStringLiteral("--json"), path("out.json")});
    ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
    EXPECT_EQ(run.standardOutput, QByteArray());
    const QByteArray text = folder.read(QStringLiteral("out.json"));
    // The shortest form that reads back, not the float's full decimal expansion.
    EXPECT_TRUE(text.contains("\"thickness\": 0.3,")) << text.left(800).toStdString();
    EXPECT_TRUE(text.contains("\"concentration\": 1.2345678e+15,"));

    const QJsonObject json = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(json[u"route"].toString(), path("chip.top"));
    EXPECT_EQ(json[u"cut"][u"x"].toDouble(), 10.5);
    EXPECT_EQ(json[u"cut"][u"y"].toDouble(), 150.0);
    // As a double 0.3 differs from the float 0.3f, so the number is narrowed before it is
    // compared. 10.5 and 150 are exact in both types and need no narrowing.
    EXPECT_EQ(static_cast<float>(json[u"coefficient"].toDouble()), 0.3f);

    // The same run in the engine, with X taken to the nearest whole unit (halves to even).
    const auto layout = std::make_unique<LayoutModel>();
    ASSERT_EQ(FaultText(ReadTopFile(path("chip.top"), *layout)), QString());
    // The expected values come from the engine itself, fed with the layout file, the line y = 150,
    // the same X and the same coefficient. The test therefore compares what was written with what
    // was computed and needs no table of numbers.
    StepEngine engine(*layout, BuildMaskCrossings(*layout, 150), 10.5f, 0.3f);
    runRoute(engine, lines, false, missingMaskTableTexts());
    const QJsonArray columns = json[u"columns"].toArray();
    ASSERT_EQ(columns.size(), 600);
    for (int i = 0; i < 600; ++i) {
        const QJsonObject column = columns[i].toObject();
        // The cut starts at X = 10.5, which is taken to 10, so the 600 columns stand at 10 to 609.
        ASSERT_EQ(column[u"x"].toDouble(), 10 + i);
        const LayerStack& stack = engine.columns()[static_cast<std::size_t>(i)];
        const QJsonArray layers = column[u"layers"].toArray();
        // Compared before the layers are visited, because the index below runs over the engine's
        // stack and would otherwise reach past the JSON array.
        ASSERT_EQ(layers.size(), static_cast<qsizetype>(stack.size()));
        for (std::size_t l = 0; l < stack.size(); ++l) {
            const QJsonObject layer = layers[static_cast<qsizetype>(l)].toObject();
            // Narrows the JSON number back to float and compares it without a tolerance, naming
            // the column, the layer and the key when they differ.
            const auto exact = [&](const char* key, float value) {
                EXPECT_EQ(static_cast<float>(layer[QLatin1String(key)].toDouble()), value)
                    << "column " << i << ", layer " << l << ", " << key;
            };
            exact("thickness", stack[l].Thickness);
            exact("concentration", stack[l].Concentration);
            exact("delta", stack[l].Delta);
        }
    }
}

TEST_F(BatchSimulation, DefaultTypesAreTheProgramFoldersFile) {
    route(substrateAndEtch);
    const QByteArray previous = qgetenv("CROSMEL_PROGRAM_FOLDER");
    // Puts the variable back even when an ASSERT leaves the test early; otherwise later runs would
    // look for their types in a folder that is gone.
    struct Restore {
        QByteArray value;
        ~Restore() { qputenv("CROSMEL_PROGRAM_FOLDER", value); }
    } restore{previous};
    TempFolder program;
    qputenv("CROSMEL_PROGRAM_FOLDER", program.path().toLocal8Bit());
    // Written out in full instead of calling arguments(), which would add --types and so bypass
    // the program folder this test is about.
    const QStringList command = {QStringLiteral("--simulate"), path("chip.sim"),
                                 QStringLiteral("--cut"),      QStringLiteral("0,150"),
                                 QStringLiteral("--png"),      path("cut.png")};

    // Missing, it is written as at start-up; p is Magenta.
    ASSERT_EQ(RunBatchCapturing(command).status, 0);
    EXPECT_EQ(program.read(QStringLiteral("crosmel.typ")), defaultTypeFileBytes());
    // Column 0 is not etched, so its p substrate is 5 units thick. At 40 pixels a unit that is 200
    // pixels, and row 100 lies halfway down.
    EXPECT_EQ(QImage(path("cut.png")).pixel(0, 100), qRgb(128, 0, 128));

    // Edited, it is read as it is: p is Light Red now.
    program.write(QStringLiteral("crosmel.typ"), "p PType>\r\n");
    // The same command writes cut.png again. The route and the cut are unchanged, so a new colour
    // can only come from the edited type file.
    ASSERT_EQ(RunBatchCapturing(command).status, 0);
    EXPECT_EQ(QImage(path("cut.png")).pixel(0, 100), qRgb(255, 0, 0));
}

// Pictures that users keep and compare stay the same, byte for byte, from one version to the
// next: the NMOS example's cut, as every earlier version wrote it.
TEST_F(BatchSimulation, AnExamplesPictureIsTheSameFileAsEver) {
    // --types names the fixture's file, so the picture does not depend on the type file in
    // whatever program folder the machine has.
    const BatchRun run = RunBatchCapturing(
        {QStringLiteral("--simulate"), QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"),
         QStringLiteral("--cut"), QStringLiteral("0,300"), QStringLiteral("--types"),
         path("default.typ"), QStringLiteral("--png"), path("nmos.png")});
    ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
    QFile sample(QStringLiteral(CROSMEL_TEST_DATA "/nmos-cut-0-300.png"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    // Comparing inside EXPECT_TRUE keeps the picture's bytes out of the failure text. The files
    // are compared and not the pixels, so a change in how the PNG is encoded fails as well.
    EXPECT_TRUE(folder.read(QStringLiteral("nmos.png")) == sample.readAll());
}

// The real program, started without any display.
TEST_F(BatchSimulation, APictureHigherThanItsLimitIsRefusedByItsHeight) {
    // 819.175 units are 32767 pixels; one more unit is too many.
    for (const char* depth : {"819.175", "820.175"}) {
        SCOPED_TRACE(depth);
        route({QStringLiteral("1 SUBS Si p 1E15 ") + QLatin1String(depth)});
        const BatchRun run = RunBatchCapturing(arguments({"--png", path("out.png")}));
        // Compared as QLatin1String because == on two plain char pointers would compare addresses,
        // not text.
        if (QLatin1String(depth) == QLatin1String("819.175")) {
            EXPECT_EQ(run.status, 0) << run.standardError.toStdString();
            EXPECT_EQ(QImage(path("out.png")).height(), MaxPictureHeight);
            continue;
        }
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.standardError,
                  QStringLiteral("crosmel: %1 cannot be saved: the picture would be 32807 pixels "
                                 "high, more than the 32767 a picture may be.\n")
                      .arg(QDir::toNativeSeparators(path("out.png"))));
    }
}

TEST(BatchProgram, OutputThatCannotBeWrittenExitsWithStatusTwo) {
    TempFolder program;
    // The JSON and the help text both go to standard output, and both have to report a failed
    // write.
    const QStringList asks[] = {
        {"--simulate", QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"), "--cut", "0,300", "--json",
         "-"},
        {"--help"},
    };
    for (const QStringList& arguments : asks) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the program at a temporary folder, so a type file written at start-up lands there
        // and not in the user's own.
        environment.insert(QStringLiteral("CROSMEL_PROGRAM_FOLDER"), program.path());
        process.setProcessEnvironment(environment);
        // Each write to /dev/full fails for lack of space. Buffered output may meet that error
        // only when it is flushed, so the program has to check the end of its output as well as
        // the single writes.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(CROSMEL_EXECUTABLE), arguments);
        // The limit of 30 seconds turns a program that hangs into a failed test.
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardError()),
                  QStringLiteral("crosmel: the standard output cannot be saved: No space left on "
                                 "device.\n"));
    }
}

TEST(BatchProgram, RunsWithoutADisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With all three removed, neither a display nor a chosen platform is left for the program to
    // use.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    TempFolder program;
    environment.insert(QStringLiteral("CROSMEL_PROGRAM_FOLDER"), program.path());
    struct Case {
        QStringList arguments;
        int status;
    };
    // The second case has no --cut and must end with 1, which shows that the status of a wrong
    // command line also comes through the real program. The third writes its output into the
    // temporary program folder.
    const Case cases[] = {
        {{"--simulate", QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"), "--cut", "0,300", "--json",
          "-"},
         0},
        {{"--simulate", QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim")}, 1},
        {{"--convert", QStringLiteral(CROSMEL_EXAMPLES "/nmos.top"), program.path("nmos.gds")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CROSMEL_EXECUTABLE), c.arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        // The exit code means something only after a normal exit, so a crash is told apart first.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status) << process.readAllStandardError().toStdString();
        if (c.arguments.contains(QStringLiteral("--json"))) {
            const QJsonObject json =
                QJsonDocument::fromJson(process.readAllStandardOutput()).object();
            EXPECT_EQ(json[u"columns"].toArray().size(), 600);
        }
    }
    // Looked for after the loop, because it is the last case that writes the file.
    EXPECT_TRUE(program.exists(QStringLiteral("nmos.gds")));
}

// Only a batch run is the program file's own: it loads neither the widgets nor the toolkit's
// GUI library, which cost more than the whole simulation.
TEST(BatchProgram, NeedsNeitherTheWidgetsNorTheGuiLibrary) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The dynamic loader lists the libraries the program file needs instead of starting it.
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // The list holds what is linked at start-up; a library opened later, while the program runs,
    // would not appear in it.
    process.start(QStringLiteral(CROSMEL_EXECUTABLE), {});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString libraries = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Has to hold before the two checks below mean anything: an empty list would contain neither
    // library and they would pass without proof.
    ASSERT_TRUE(libraries.contains(QStringLiteral("libQt6Core"))) << libraries.toStdString();
    EXPECT_FALSE(libraries.contains(QStringLiteral("libQt6Gui"))) << libraries.toStdString();
    EXPECT_FALSE(libraries.contains(QStringLiteral("libQt6Widgets"))) << libraries.toStdString();
}

// Without batch arguments the program file hands its command line to the window program,
// which asks for a display (here one that does not exist).
TEST(BatchProgram, HandsEverythingElseToTheWindowProgram) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A named platform counts as a display in checkDisplay, so the window program gets past that
    // check and tries to load it. Qt then names the platform it cannot find on standard error, and
    // that name is the proof that the window program was reached. The exit status is not checked.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-display"));
    TempFolder program;
    environment.insert(QStringLiteral("CROSMEL_PROGRAM_FOLDER"), program.path());
    for (const QStringList& arguments :
         {QStringList{}, QStringList{QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CROSMEL_EXECUTABLE), arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_TRUE(process.readAllStandardError().contains("no-such-display"));
    }
}

TEST(BatchProgram, ANameTheSystemCannotReadIsRefusedByName) {
    // The first name is valid UTF-8 and passes. In the second, the single byte E9 is no complete
    // UTF-8 character, so the message shows the replacement character U+FFFD in its place.
    EXPECT_EQ(FaultText(checkArgumentNames({"--simulate", "caf\xc3\xa9.sim", "--cut", "0,0"})),
              QString());
    EXPECT_EQ(FaultText(checkArgumentNames({"plain.sim", "lat\xe9.sim"})),
              QStringLiteral(u"The name lat\ufffd.sim cannot be read: it is not written in the "
                             u"system's character encoding."));

    // The program itself, given the raw bytes of a Latin-1 name.
    TempFolder program;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CROSMEL_PROGRAM_FOLDER"), program.path());
    // Fixes the encoding to UTF-8, so that the Latin-1 byte is unreadable whatever locale the test
    // is run in.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    // QProcess takes its arguments as QString, which cannot carry a byte that is no valid text, so
    // the shell makes it: printf turns octal 351 into E9. $0 is the executable, given after the
    // script, and exec replaces the shell with it, so the exit code read below is the program's
    // own.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$0\" --simulate \"$(printf 'lat\\351.sim')\" --cut 0,0"),
                   QStringLiteral(CROSMEL_EXECUTABLE)});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError())
                    .contains(QStringLiteral("cannot be read: it is not written in the system's")));
}

TEST(BatchProgram, KnowsWhenThereIsNoDisplay) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> variables;
        QStringList arguments;
        bool missing;
    };
    for (const Case& c : {
             // Variables that are set but empty count as not set. A platform named by
             // QT_QPA_PLATFORM or by -platform counts as a display, since offscreen, for one,
             // needs none.
             Case{"nothing set", {}, {}, true},
             Case{"empty values", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, true},
             Case{"an X display", {{"DISPLAY", ":0"}}, {}, false},
             Case{"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
             Case{"a chosen platform", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, false},
             Case{"-platform", {}, {"-platform", "offscreen"}, false},
         }) {
        SCOPED_TRACE(c.name);
        // Starts out empty instead of copying the system's environment, so the display of the
        // machine running the test has no influence.
        QProcessEnvironment environment;
        for (const auto& [name, value] : c.variables)
            environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        const Outcome display = checkDisplay(environment, c.arguments);
        EXPECT_EQ(std::holds_alternative<Fault>(display), c.missing);
    }
}

TEST(BatchProgram, WithoutADisplaySaysSoAndExitsWithStatusOne) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    // A route name without --simulate is not a batch run, so the program tries to open its window.
    program.start(QStringLiteral(CROSMEL_EXECUTABLE), {QStringLiteral("examples/nmos.sim")});
    ASSERT_TRUE(program.waitForFinished(30000));
    // Qt aborts the process when it finds no platform to use. A normal exit with status 1 shows
    // that the program noticed the missing display first and ended by itself.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString told = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(told.contains(QStringLiteral("the window needs a display"))) << told.toStdString();
    // The message also has to show how to run without a window.
    EXPECT_TRUE(told.contains(QStringLiteral("--simulate ROUTE --cut X,Y runs a simulation")))
        << told.toStdString();
}

TEST_F(BatchSimulation, UntilAndVerticalChooseTheLinesAndTheCut) {
    // The mask Gate spans x 100..300 and y 100..200; the cut is at (0, 150), or for a
    // vertical cut the line x = 150 from y = 0 (so --cut 150,0).
    route(substrateAndEtch);
    struct Case {
        const char* name;
        QStringList more;
        int status;
        int steps;
        const char* direction;
        const char* columnKey;
        // Both ends are included. The pair 0, -1 is an empty range: no column satisfies i >= 0 and
        // i <= -1, so none is expected to be etched.
        float etchedFrom, etchedTo; // the columns the masked etch reached in full
    };
    // A count past the end runs the whole route. The cases with status 1 end before any JSON is
    // looked at, so their later fields are not used. The vertical cut runs along y, so the mask's
    // range there is 100 to 200 and not 100 to 300.
    const Case cases[] = {
        {"whole route", {}, 0, 3, "horizontal", "x", 100, 300},
        {"until 0", {"--until", "0"}, 0, 0, "horizontal", "x", 0, -1},
        {"until 2: masked, not etched", {"--until", "2"}, 0, 2, "horizontal", "x", 0, -1},
        {"until past the end", {"--until", "1000"}, 0, 3, "horizontal", "x", 100, 300},
        {"until not a whole number", {"--until", "1.5"}, 1, 0, "", "", 0, -1},
        {"until below 0", {"--until", "-1"}, 1, 0, "", "", 0, -1},
        {"until without a value", {"--until"}, 1, 0, "", "", 0, -1},
        {"vertical", {"--vertical", "--cut", "150,0"}, 0, 3, "vertical", "y", 100, 200},
        {"vertical until 1",
         {"--until", "1", "--vertical", "--cut", "150,0"},
         0,
         1,
         "vertical",
         "y",
         0,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchRun run = runWithJson(c.more);
        EXPECT_EQ(run.status, c.status) << run.standardError.toStdString();
        if (c.status != 0) {
            EXPECT_TRUE(run.standardError.endsWith(QStringLiteral("(see crosmel --help)\n")));
            continue;
        }
        const QJsonObject json = run.json();
        EXPECT_EQ(json[u"steps_executed"].toInt(), c.steps);
        EXPECT_EQ(json[u"cut"][u"direction"].toString(), QString::fromLatin1(c.direction));
        const QJsonArray columns = json[u"columns"].toArray();
        ASSERT_EQ(columns.size(), 600);
        // Every 50th column is enough, since the steps meet the edges at 100, 200 and 300, where
        // the etch must already count. In the vertical case 100, 150 and 200 are etched and 250 is
        // not.
        for (int i = 0; i < 600; i += 50) {
            const QJsonObject column = columns[i].toObject();
            EXPECT_EQ(column[QString::fromLatin1(c.columnKey)].toDouble(), i);
            EXPECT_EQ(column.size(), 2); // the position and the layers
            const QJsonArray layers = column[u"layers"].toArray();
            // With --until 0 not even the substrate is laid, so the 600 columns are listed without
            // layers. After one, two or three lines the substrate is the single layer.
            ASSERT_EQ(layers.size(), c.steps == 0 ? 0 : 1);
            if (c.steps > 0) {
                const bool etched = i >= c.etchedFrom && i <= c.etchedTo;
                // 5 units less the 1 etched gives 4. With --until 2 the mask is in place but the
                // etch has not run, so 5 is expected everywhere.
                EXPECT_EQ(layers[0][u"thickness"].toDouble(), etched ? 4.0 : 5.0) << i;
            }
        }
    }
}
