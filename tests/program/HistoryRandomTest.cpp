#include "base/TextFile.h"
#include "HistoryDocument.h"
#include "layout/AreaAssignment.h"
#include "layout/AreaBuffer.h"
#include "layout/AreaCommands.h"
#include "layout/MaskCommands.h"
#include "support/RouteSteps.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace crosmel;

namespace {

// Seeded sequences of the documents' edits (the layout's and the route's), with undos, redos
// and saves among them, as a user could make them. Whatever the sequence, every step leaves the
// layout's file bytes and the route as an independent record of the history says, each document
// counts as changed exactly when the record stands at another of its edits than at the last save
// (or a change without an event came after it), an unchanged document is what its file holds,
// undoing everything gives back the documents as they were loaded, and redoing everything then
// gives back the state the sequence ended in.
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
            if (!std::holds_alternative<Fault>(d_.documents.save()))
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

// The documents after each event of the history, kept apart from it: the route's lines and the
// layout's file, and which edit of each they stand after (a new number for each edit).
struct Recorded {
    QStringList route;
    int routeVersion = 0;
    std::string layout;
    int layoutVersion = 0;
    // A change without an event can leave a state that an undo reaches no longer exactly as it
    // was: masks given to the areas a deleted mask left without one come back only with the undo
    // of the deletion. The layouts recorded since the first deletion are then unknown.
    bool layoutKnown = true;
    bool deletesMask = false;
};

TEST(HistoryRandom, EveryStepLeavesWhatTheRecordSaysAndUndoAllThenRedoAllGivesBackTheEnds) {
    constexpr int StepsPerSequence = 40;
    const int seeds = seedCount();
    for (int seed = 1; seed <= seeds; ++seed) {
        HistoryDocument d;
        TempFolder folder;
        ASSERT_FALSE(std::holds_alternative<Fault>(
            d.documents.saveAs(folder.path(QStringLiteral("doc.sim")))));
        RandomEdits edits(d, static_cast<std::uint32_t>(seed));
        std::string log;
        const std::string start = d.layoutFile();
        std::vector<Recorded> record{{d.documents.route().lines, 0, start, 0}};
        std::size_t at = 0;
        int versions = 0;
        int savedRouteVersion = 0;
        int savedLayoutVersion = 0;
        std::string savedLayout = start;
        bool layoutChangedWithoutEvent = false;
        for (int i = 0; i < StepsPerSequence; ++i) {
            const std::int64_t events = d.undo.TopNumber();
            const std::int64_t revision = d.undo.revision();
            const std::size_t logged = log.size();
            edits.step(log);
            const std::string done = log.substr(logged);
            const QStringList& route = d.documents.route().lines;
            const std::string layout = d.layoutFile();
            if (done == "undo ") {
                --at;
            } else if (done == "redo ") {
                ++at;
            } else if (done == "save ") {
                savedRouteVersion = record[at].routeVersion;
                savedLayoutVersion = record[at].layoutVersion;
                savedLayout = layout;
                layoutChangedWithoutEvent = false;
                ASSERT_EQ(folder.read(QStringLiteral("doc.top")).toHex().toStdString(), layout)
                    << "seed " << seed << ": " << log;
                ASSERT_EQ(folder.read(QStringLiteral("doc.sim")),
                          std::get<QByteArray>(textFileBytes(route)))
                    << "seed " << seed << ": " << log;
            } else {
                const std::int64_t pushed = d.undo.TopNumber() - events;
                // Every change the history counts beyond its new events was made without one.
                if (d.undo.revision() - revision > pushed) {
                    layoutChangedWithoutEvent = true;
                    record.resize(at + 1);
                    // Without a new event the change is part of the state the record is at.
                    if (pushed == 0)
                        record[at].layout = layout;
                    // A resize's moves are all taken back with its event; masks given without
                    // an event are not, in the states before it back to the first deletion.
                    if (done.find("resize") == std::string::npos) {
                        bool deleted = false;
                        for (std::size_t k = 0; k < at + (pushed > 0 ? 1 : 0); ++k) {
                            deleted = deleted || record[k].deletesMask;
                            record[k].layoutKnown = record[k].layoutKnown && !deleted;
                        }
                    }
                }
                if (pushed > 0) {
                    // A new event: what was undone can no longer be redone.
                    const UndoEventType type = d.undo.Item()->EventType();
                    const bool routeEdited = type == UndoEventType::RouteEdit;
                    record.resize(at + 1);
                    record.push_back({route, routeEdited ? ++versions : record[at].routeVersion,
                                      layout, routeEdited ? record[at].layoutVersion : ++versions,
                                      true, type == UndoEventType::DeleteMask});
                    ++at;
                }
            }
            const std::string trace = "seed " + std::to_string(seed) + ": " + log;
            ASSERT_EQ(route, record[at].route) << trace;
            // An open polygon is the editor's, not yet the layout's: its record keeps whatever
            // name it had until the closing gives it one, and that name stays when the closing
            // is undone.
            const bool polygonOpen = d.editor.drawingPolygon();
            if (record[at].layoutKnown && !polygonOpen) {
                ASSERT_EQ(layout, record[at].layout) << trace;
            }
            ASSERT_EQ(d.documents.ChangeCurData(), record[at].routeVersion != savedRouteVersion)
                << trace;
            const bool layoutChanged =
                layoutChangedWithoutEvent || record[at].layoutVersion != savedLayoutVersion;
            ASSERT_EQ(d.documents.ChangeGraphData(), layoutChanged) << trace;
            if (!layoutChanged && !polygonOpen) {
                ASSERT_EQ(layout, savedLayout) << trace;
            }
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
