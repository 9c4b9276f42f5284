#include "HistoryDocument.h"
#include "layout/AreaAssignment.h"
#include "layout/AreaBuffer.h"
#include "layout/AreaCommands.h"
#include "layout/MaskCommands.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace crosmel;

namespace {

// Seeded sequences of the layout's edits, with undos and redos among them, as a user could
// make them. Whatever the sequence, undoing everything gives back the layout as it was
// loaded, and redoing everything then gives back the state the sequence ended in.
class RandomEdits {
public:
    RandomEdits(HistoryDocument& d, std::uint32_t seed) : d_(d), random_(seed) {}

    // One edit, or nothing when the chosen one cannot be made now; `log` names what was done.
    void step(std::string& log) {
        const bool drawing = d_.editor.drawingPolygon();
        switch (below(14)) {
        case 0:
        case 1:
            if (d_.undoTop().undone)
                log += "undo ";
            return;
        case 2:
            if (d_.redoOnce().redone)
                log += "redo ";
            return;
        case 3:
        case 4:
        case 5:
            // A left click starts a polygon or adds a vertex to the one being drawn.
            d_.left(coordinate(), coordinate());
            log += drawing ? "vertex " : "start ";
            return;
        case 6:
            if (drawing && d_.editor.lastPointIndex() >= 4) {
                d_.right();
                log += "close ";
            }
            return;
        default:
            break;
        }
        // The other commands wait until the polygon being drawn is closed.
        if (drawing)
            return;
        LayoutModel& layout = d_.layout;
        switch (below(10)) {
        case 0:
            if (layout.AreaCount > 0) {
                d_.selectArea(below(layout.AreaCount));
                if (DeleteArea(d_.edit, false))
                    log += "delete-area ";
            }
            return;
        case 1:
            copyAndPaste(log);
            return;
        case 2:
            if (layout.MaskCount >= 2) {
                d_.selectMask(below(layout.MaskCount));
                if (deleteMask(d_.edit))
                    log += "delete-mask ";
            }
            return;
        case 3:
            assign(log);
            return;
        case 4:
            if (layout.AreaCount > 0 &&
                renameArea(d_.edit, below(layout.AreaCount), freshName("r")))
                log += "rename-area ";
            return;
        case 5:
            if (layout.MaskCount > 0 &&
                renameMask(d_.edit, below(layout.MaskCount), freshName("k")))
                log += "rename-mask ";
            return;
        case 6:
            if (layout.MaskCount > 0) {
                d_.selectMask(below(layout.MaskCount));
                if (changeMaskColor(d_.edit, static_cast<std::int32_t>(random_() & 0xffffff)))
                    log += "colour ";
            }
            return;
        case 7:
            if (transposition(d_.edit, false))
                log += "transposition ";
            return;
        case 8:
            resize(log);
            return;
        default:
            if (below(4) == 0) {
                importSmallLayout();
                log += "import ";
            }
            return;
        }
    }

private:
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    // On a coarse grid, so that edges meet and cross now and then.
    float coordinate() { return 50.0f * static_cast<float>(below(16)); }

    // Unique, as the window's rename asks: a name no area or mask of any sequence has.
    QString freshName(const char* prefix) {
        return QString::fromLatin1(prefix) + QString::number(++names_);
    }

    void copyAndPaste(std::string& log) {
        const LayoutModel& layout = d_.layout;
        if (layout.AreaCount == 0)
            return;
        std::vector<std::int16_t> chosen;
        for (int i = 0; i < layout.AreaCount; ++i) {
            if (below(3) == 0)
                chosen.push_back(static_cast<std::int16_t>(i));
        }
        // The copy buffer stays from an earlier copy now and then.
        if (below(2) == 0)
            d_.buffer = areaBufferOf(chosen);
        // Pasted names repeat: the prefixes are few.
        const QString prefix = below(2) == 0 ? QStringLiteral("x") : QStringLiteral("-");
        if (pasteAreas(d_.edit, coordinate(), coordinate(), prefix))
            log += "paste ";
    }

    void assign(std::string& log) {
        LayoutModel& layout = d_.layout;
        if (layout.AreaCount == 0 || layout.MaskCount == 0)
            return;
        AreaAssignment assignment(layout);
        for (int n = below(3) + 1; n > 0; --n)
            assignment.giveMask(below(layout.AreaCount), below(layout.MaskCount));
        const std::int64_t before = d_.undo.TopNumber();
        assignment.finish(true, d_.undo);
        layout.ChangeGraphData = true; // as the command marks it
        if (d_.undo.TopNumber() != before)
            log += "assign ";
    }

    // Moves one vertex of an area in the resize mode.
    void resize(std::string& log) {
        if (d_.layout.AreaCount == 0)
            return;
        d_.selectArea(below(d_.layout.AreaCount));
        const std::vector<float> points = d_.layout.Areas[d_.layout.CurrentArea].Points;
        if (points.size() < 2 || !beginResizeArea(d_.edit))
            return;
        d_.editor.beginResize();
        const std::size_t vertex =
            2 * static_cast<std::size_t>(below(static_cast<int>(points.size() / 2)));
        d_.left(points[vertex], points[vertex + 1]);
        d_.left(coordinate(), coordinate());
        d_.right();
        log += "resize ";
    }

    void importSmallLayout() {
        LayoutModel chip;
        LayoutBuilder builder(chip);
        builder.mask("p", 0x808080).mask("q", 0x404040);
        for (int n = below(4); n > 0; --n)
            builder.square("g", static_cast<std::int16_t>(below(2)), coordinate(), coordinate());
        d_.importLayout(chip);
    }

    HistoryDocument& d_;
    std::mt19937 random_;
    int names_ = 0;
};

int seedCount() {
    // CROSMEL_HISTORY_SEEDS runs more sequences than the ordinary run.
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("CROSMEL_HISTORY_SEEDS", &ok);
    return ok && asked > 0 ? asked : 300;
}

} // namespace

TEST(HistoryRandom, UndoAllThenRedoAllGivesBackTheStartAndTheEnd) {
    constexpr int StepsPerSequence = 40;
    const int seeds = seedCount();
    for (int seed = 1; seed <= seeds; ++seed) {
        HistoryDocument d;
        RandomEdits edits(d, static_cast<std::uint32_t>(seed));
        std::string log;
        const std::string start = d.layoutFile();
        for (int i = 0; i < StepsPerSequence; ++i)
            edits.step(log);
        // What the sequence left undone is redone as well.
        while (d.redoOnce().redone) {
        }
        const std::vector<std::string> end = d.state();

        while (d.undoTop().undone) {
        }
        ASSERT_EQ(d.layoutFile(), start) << "seed " << seed << ": " << log;
        while (d.redoOnce().redone) {
        }
        ASSERT_EQ(d.state(), end) << "seed " << seed << ": " << log;
    }
}
