#include "base/TextFile.h"
#include "layout/TopFile.h"
#include "simulation/CrossSection.h"
#include "simulation/CutGeometry.h"
#include "simulation/CutLayout.h"
#include "simulation/StepEngine.h"
#include "support/FaultText.h"
#include "support/LayoutBuilder.h"

#include <bit>
#include <gtest/gtest.h>
#include <optional>
#include <QFile>
#include <random>
#include <utility>

using namespace crosmel;

namespace {

const MissingMaskHandler skip = [](const QString&) { return MissingMaskAnswer::SkipMask; };

// Byte for byte: every float's bits, the look's title and type letter, the exposure.
void expectIdentical(const SimColumns& a, const SimColumns& b) {
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        ASSERT_EQ(a[c].size(), b[c].size()) << "column " << c;
        for (std::size_t k = 0; k < a[c].size(); ++k) {
            const Layer& x = a[c][k];
            const Layer& y = b[c][k];
            ASSERT_TRUE(std::bit_cast<std::uint32_t>(x.Thickness) ==
                            std::bit_cast<std::uint32_t>(y.Thickness) &&
                        std::bit_cast<std::uint32_t>(x.Concentration) ==
                            std::bit_cast<std::uint32_t>(y.Concentration) &&
                        std::bit_cast<std::uint32_t>(x.Delta) ==
                            std::bit_cast<std::uint32_t>(y.Delta) &&
                        x.Exposed == y.Exposed && a.title(x) == b.title(y) &&
                        a.typeLetter(x) == b.typeLetter(y))
                << "column " << c << " layer " << k;
        }
    }
}

void expectSameResults(const std::vector<StepResult>& serial,
                       const std::vector<StepResult>& parted) {
    ASSERT_EQ(serial.size(), parted.size());
    for (std::size_t k = 0; k < serial.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(serial[k].outcome, parted[k].outcome);
        EXPECT_EQ(serial[k].throughSubstitution, parted[k].throughSubstitution);
        EXPECT_EQ(serial[k].skippedMask, parted[k].skippedMask);
        EXPECT_EQ(serial[k].unknownKeyword, parted[k].unknownKeyword);
    }
}

// The memory a run leaves for the next one to build its structure and history in.
struct Room {
    SimColumns columns;
    StepHistory history;
};

// The route run line by line on one engine, against the same lines run at once with the
// columns split into parts of several sizes (uneven ones too), and the structure after every
// line rebuilt from the history of the run in parts; once more built in the room that an
// earlier run of another layout or route left, which this run then leaves for the next.
void expectPartsLikeSerial(CutLayout& layout, const CutLine& cut, float coefficient,
                           const QStringList& route, Room& room) {
    StepEngine serial = layout.engine(cut, coefficient);
    std::vector<StepResult> serialResults;
    std::vector<SimColumns> after{serial.columns()};
    for (const QString& line : route) {
        serialResults.push_back(serial.executeLine(line, skip));
        if (serialResults.back().outcome != StepResult::Outcome::Executed)
            break;
        after.push_back(serial.columns());
    }
    const std::vector<ReadStepLine> read = readStepLines(route);
    const auto expectRun = [&](StepEngine& parted, StepHistory& history, int parts) {
        expectSameResults(serialResults, parted.executeLines(read, skip, parts, &history));
        expectIdentical(serial.columns(), parted.columns());
        ASSERT_EQ(history.lines() + 1, static_cast<int>(after.size()));
        // Forwards, backwards and by jumps, each rebuild standing on the one before.
        RebuiltStructure rebuilt{parted.columns().withSameLooks()};
        const int lines = history.lines();
        std::vector<int> order;
        for (int k = 0; k <= lines; ++k)
            order.push_back(k);
        for (int k = lines; k >= 0; --k)
            order.push_back(k);
        for (int k = 0; k <= lines; ++k)
            order.push_back((k * 7 + 3) % (lines + 1));
        for (const int k : order) {
            SCOPED_TRACE(k);
            parted.rebuild(history, k, rebuilt, parts);
            expectIdentical(after[static_cast<std::size_t>(k)], rebuilt.columns);
        }
    };
    for (const int parts : {2, 7, 24}) {
        SCOPED_TRACE(parts);
        StepEngine parted = layout.engine(cut, coefficient);
        StepHistory history;
        expectRun(parted, history, parts);
    }
    SCOPED_TRACE("in the room of an earlier run");
    StepEngine parted = layout.engine(cut, coefficient);
    parted.reuseColumnsOf(room.columns);
    // Its parts differ from the earlier run's now and then, as a long route's from a short one's.
    expectRun(parted, room.history, 2 + static_cast<int>(route.size() % 6));
    room.columns = parted.takeColumns();
}

QStringList randomRoute(std::mt19937& random, int lines) {
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto amount = [&] { return QString::number(0.05 * (1 + pick(30))); };
    QStringList route{QStringLiteral("1 SUBS Si p 1E15 %1").arg(1 + pick(4))};
    while (route.size() < lines) {
        const int n = static_cast<int>(route.size()) + 1;
        const QString mask = QStringLiteral("m%1").arg(pick(4)); // m3 is missing
        const QString polarity = pick(2) ? QStringLiteral("POSI") : QStringLiteral("NEGA");
        switch (pick(8)) {
        case 0:
            route << QStringLiteral("%1 DEPO R F %2").arg(n).arg(amount());
            break;
        case 1:
            route << QStringLiteral("%1 DEPO Poly n %2").arg(n).arg(amount());
            break;
        case 2:
            route << QStringLiteral("%1 OXID Ox %2").arg(n).arg(amount());
            break;
        case 3:
            route << QStringLiteral("%1 MASK R E %2 %3").arg(n).arg(mask, polarity);
            break;
        case 4:
        case 5:
            route << QStringLiteral("%1 ETCH E %2").arg(n).arg(pick(6) ? amount() : "9");
            break;
        case 6:
            route << QStringLiteral("%1 DOPE %2 1E18 %3 0.%4")
                         .arg(n)
                         .arg(pick(2) ? "n" : "p", amount())
                         .arg(pick(10));
            break;
        default:
            route << QStringLiteral("%1 MASK R E %2 %3").arg(n).arg(mask, polarity)
                  << QStringLiteral("%1 ETCH E %2").arg(n + 1).arg(amount());
            break;
        }
    }
    return route;
}

} // namespace

TEST(ColumnParts, RunTheExamplesAsTheSerialRunDoes) {
    struct Case {
        const char* name;
        CutLine cut;
    };
    Room room;
    for (const char* example : {"nmos", "cmos-inverter", "pdk130-inverter"}) {
        const QString base = QStringLiteral(CROSMEL_EXAMPLES "/") + QString::fromLatin1(example);
        LayoutModel layout;
        ASSERT_EQ(FaultText(ReadTopFile(base + QStringLiteral(".top"), layout)), QString());
        QFile routeFile(base + QStringLiteral(".sim"));
        ASSERT_TRUE(routeFile.open(QIODevice::ReadOnly));
        const QStringList route = std::get<QStringList>(textFileLines(routeFile.readAll()));
        CutLayout cutLayout(std::move(layout));
        for (const Case& c : {Case{"across", {0, 300, CutDirection::Horizontal}},
                              Case{"gate", {150, 150, CutDirection::Horizontal}},
                              Case{"down", {290, 0, CutDirection::Vertical}},
                              Case{"edge", {100, 50, CutDirection::Vertical}}}) {
            SCOPED_TRACE(std::string(example) + " " + c.name);
            expectPartsLikeSerial(cutLayout, c.cut, 0.5f, route, room);
        }
    }
}

// Random areas on a coarse grid (many vertices on the cut, shared edges, crossings closer
// than a column and right of the window) under random routes with missing masks, etching
// through, resists to expose and edges whose fades reach across the parts.
TEST(ColumnParts, RunRandomLayoutsAndRoutesAsTheSerialRunDoes) {
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> grid(0, 40);
    Room room;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        LayoutBuilder drawn = LayoutBuilder().mask("m0").mask("m1").mask("m2").randomGridAreas(
            random, 1 + round % 8, 40, -100.0f);
        CutLayout layout(drawn.layout());
        const CutLine cut{10.0f * grid(random), 20.0f * grid(random),
                          round % 3 ? CutDirection::Horizontal : CutDirection::Vertical};
        // A wide fade now and then, which reaches over several parts.
        const float coefficient = round % 4 ? 0.5f : 0.001f;
        expectPartsLikeSerial(layout, cut, coefficient, randomRoute(random, 12 + round * 3), room);
    }
}

// A line that cannot be run stops the run in parts where the serial run stops, with the
// structure as it stood before it; a missing mask that stops does the same.
TEST(ColumnParts, StopWhereTheSerialRunStops) {
    LayoutBuilder drawn;
    drawn.mask("m0").rectangle(0, 100, 300);
    CutLayout layout(drawn.layout());
    const CutLine cut{0, 150, CutDirection::Horizontal};
    Room room;
    for (const QStringList& route :
         {QStringList{"1 SUBS Si p 1E15 5", "2 MASK R E m0 POSI", "3 ETCH E 1", "4 ETCH E x",
                      "5 OXID Ox 1"},
          // Near the height limit the structure is measured in the middle of the run.
          QStringList{"1 SUBS Si p 1E15 5", "2 ETCH E 5", "3 DEPO L O 6E29", "4 DEPO M O 3E29",
                      "5 ETCH E 5E29", "6 DEPO N O 2E29", "7 OXID Ox 1", "8 DEPO P O 9E29"}}) {
        SCOPED_TRACE(route.join(u'|').toStdString());
        expectPartsLikeSerial(layout, cut, 0.5f, route, room);
    }
    StepEngine engine = layout.engine(cut, 0.5f);
    const std::vector<StepResult> results = engine.executeLines(
        readStepLines({"1 SUBS Si p 1E15 5", "2 MASK R E gone POSI", "3 ETCH E 1"}),
        [](const QString&) { return MissingMaskAnswer::Stop; }, 3);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].outcome, StepResult::Outcome::StoppedAtMissingMask);
    EXPECT_EQ(engine.columns()[0].size(), 1u);
}

// Whatever steps the slider shows one after another, a rebuilt structure keeps the height of
// every column as its layers' thicknesses add up from the bottom, bit for bit, and measures
// its tallest as the same structure measured layer by layer; a column reached for change
// forgets its height.
TEST(ColumnParts, RebuiltStructuresKeepTheHeightsOfTheirColumns) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> grid(0, 40);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        LayoutBuilder drawn = LayoutBuilder().mask("m0").mask("m1").mask("m2").randomGridAreas(
            random, 1 + round % 8, 40, -100.0f);
        CutLayout layout(drawn.layout());
        StepEngine engine = layout.engine(
            {10.0f * grid(random), 20.0f * grid(random), CutDirection::Horizontal}, 0.5f);
        StepHistory history;
        const int parts = 1 + round % 5;
        engine.executeLines(readStepLines(randomRoute(random, 20 + round * 8)), skip, parts,
                            &history);
        RebuiltStructure rebuilt{engine.columns().withSameLooks()};
        std::uniform_int_distribution<int> step(0, history.lines());
        for (int move = 0; move < 40; ++move) {
            const int shown = step(random);
            SCOPED_TRACE(shown);
            engine.rebuild(history, shown, rebuilt, move % 3 ? 1 : parts);
            const SimColumns& columns = rebuilt.columns;
            SimColumns measured = columns;
            for (std::size_t c = 0; c < ColumnCount; ++c) {
                float height = 0.0f;
                for (const Layer& layer : columns[c])
                    height += layer.Thickness;
                const std::optional<float> kept = columns.keptHeight(c);
                ASSERT_TRUE(kept.has_value()) << "column " << c;
                ASSERT_EQ(std::bit_cast<std::uint32_t>(*kept), std::bit_cast<std::uint32_t>(height))
                    << "column " << c;
                measured[c];
                ASSERT_FALSE(std::as_const(measured).keptHeight(c).has_value());
            }
            ASSERT_EQ(std::bit_cast<std::uint32_t>(MaxHeight(columns)),
                      std::bit_cast<std::uint32_t>(MaxHeight(measured)));
        }
    }
}
