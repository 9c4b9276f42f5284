#include "HistoryDocument.h"
#include "layout/AreaAssignment.h"
#include "layout/AreaBuffer.h"
#include "layout/AreaCommands.h"
#include "layout/MaskCommands.h"
#include "support/RouteSteps.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace crosmel;

namespace {

// Seeded sequences of the documents' edits (the layout's and the route's), with undos, redos
// and saves of the route among them, as a user could make them. Whatever the sequence, every
// step leaves the documents as an independent record of the history says, the route counts as
// changed exactly when its contents since the last save are not the saved ones, undoing
// everything gives back the documents as they were loaded, and redoing everything then gives
// back the state the sequence ended in.
class RandomEdits {
public:
    RandomEdits(HistoryDocument& d, std::uint32_t seed) : d_(d), random_(seed) {}

    // One edit, or nothing when the chosen one cannot be made now; `log` names what was done.
    void step(std::string& log) {
        const bool drawing = d_.editor.drawingPolygon();
        switch (below(17)) {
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
        case 14:
            routeEdit(log);
            return;
        case 15:
            d_.documents.routeSaved();
            log += "save ";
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
        assignment.apply(layout, d_.undo);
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

    // The selection changes only for an edit that is then made, so that redoing gives it back.
    void routeEdit(std::string& log) {
        Documents& documents = d_.documents;
        const int lines = static_cast<int>(documents.route().lines.size());
        const RouteStep step = oxidation(below(2) == 0 ? "Ox" : "Gate", below(2) == 0 ? "1" : "2");
        switch (below(4)) {
        case 0:
            documents.selectLine(below(lines + 1) - 1);
            documents.insertStep(step);
            log += "insert-line ";
            return;
        case 1:
            documents.appendStep(step);
            log += "append-line ";
            return;
        case 2:
            if (lines == 0)
                return;
            documents.selectLine(below(lines));
            if (documents.editSelectedStep(step))
                log += "edit-line ";
            return;
        default:
            if (lines == 0)
                return;
            documents.selectLine(below(lines));
            if (documents.deleteSelectedStep())
                log += "delete-line ";
            return;
        }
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

// The state without the route's selected line, which the user changes without any event.
std::vector<std::string> withoutSelection(std::vector<std::string> state) {
    state[1] = state[1].substr(0, state[1].rfind(" / "));
    return state;
}

// The route after each event of the history, kept apart from it: its lines, and which route
// edit they stand after (a new number for each route edit).
struct Recorded {
    QStringList route;
    int routeVersion = 0;
};

TEST(HistoryRandom, EveryStepLeavesWhatTheRecordSaysAndUndoAllThenRedoAllGivesBackTheEnds) {
    constexpr int StepsPerSequence = 40;
    const int seeds = seedCount();
    for (int seed = 1; seed <= seeds; ++seed) {
        HistoryDocument d;
        RandomEdits edits(d, static_cast<std::uint32_t>(seed));
        std::string log;
        const std::string start = d.layoutFile();
        std::vector<Recorded> record{{d.documents.route().lines, 0}};
        std::size_t at = 0;
        int versions = 0;
        int savedVersion = 0;
        for (int i = 0; i < StepsPerSequence; ++i) {
            const std::int64_t events = d.undo.TopNumber();
            const std::size_t logged = log.size();
            edits.step(log);
            const std::string done = log.substr(logged);
            const QStringList& route = d.documents.route().lines;
            if (done == "undo ") {
                --at;
            } else if (done == "redo ") {
                ++at;
            } else if (d.undo.TopNumber() > events) {
                // A new event: what was undone can no longer be redone.
                const bool routeEdited = d.undo.Item()->EventType() == UndoEventType::RouteEdit;
                record.resize(at + 1);
                record.push_back({route, routeEdited ? ++versions : record[at].routeVersion});
                ++at;
            } else if (done == "save ") {
                savedVersion = record[at].routeVersion;
            }
            ASSERT_EQ(route, record[at].route) << "seed " << seed << ": " << log;
            ASSERT_EQ(d.documents.ChangeCurData(), record[at].routeVersion != savedVersion)
                << "seed " << seed << ": " << log;
        }
        // What the sequence left undone is redone as well.
        while (d.redoOnce().redone) {
        }
        const std::vector<std::string> end = withoutSelection(d.state());

        while (d.undoTop().undone) {
        }
        ASSERT_EQ(d.layoutFile(), start) << "seed " << seed << ": " << log;
        ASSERT_EQ(d.documents.route().lines, record.front().route)
            << "seed " << seed << ": " << log;
        while (d.redoOnce().redone) {
        }
        ASSERT_EQ(withoutSelection(d.state()), end) << "seed " << seed << ": " << log;
    }
}
