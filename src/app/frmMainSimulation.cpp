// Starting the simulation from the main window.
#include "app/frmMain.h"
#include "app/frmSimulation.h"
#include "canvas/PolygonEditor.h"
#include "program/ProgramNames.h"
#include "program/StringTable.h"
#include "ui/CanvasWidget.h"
#include "ui/Dialogs.h"

#include <cmath>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QStringList>

namespace crosmel {

namespace {

// Why the simulation cannot start: one line for each condition that fails; empty when it can.
QStringList startRefusals(bool drawing, int routeLines, int areas) {
    // The conditions are tested independently, so the user reads every reason at once. An empty
    // route and an empty layout, with no area being drawn, give two lines.
    QStringList refusals;
    if (drawing)
        refusals << QStringLiteral("An area is being drawn: close it with a right click (3 "
                                   "vertices or more) or undo its vertices with Ctrl+Z.");
    if (routeLines == 0)
        refusals << QStringLiteral("The route has no line: add the steps with Edit, Append step "
                                   "(Ctrl+Shift+A).");
    if (areas == 0)
        refusals << QStringLiteral("The layout has no area: click on the canvas to draw one.");
    return refusals;
}

} // namespace

// Serves events until a point is picked, the wait is cancelled or the window is hidden. The flag
// comes by reference, so that a change made by an event handler is seen at the next test.
// WaitForMoreEvents lets the loop sleep instead of spinning.
void frmMain::waitForPickedPoint(const bool& waiting) {
    while (session_.PickedY == -1.0f && waiting && isVisible())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void frmMain::mnuStartSimulation_Click() {
    QAction* button = toolbarButton(QStringLiteral("StartSimulation"));
    PolygonEditor& editor = *editor_;
    const QStringList refusals =
        startRefusals(editor.drawingPolygon(), static_cast<int>(documents_.route().lines.size()),
                      documents_.layout().AreaCount);
    if (refusals.isEmpty()) {
        button->setChecked(true);
        button->setToolTip(Text(3035));
        // Given again while the first waits, the command clears the flag: both calls cancel.
        if (editor.pickWaiting(PickWait::SimStart))
            editor.endPickWait(PickWait::SimStart);
        else
            editor.beginPickWait(PickWait::SimStart);
        Picture1->setMousePointer(MousePointer::CrossHair);
        showCanvasHint();
        waitForPickedPoint(editor.pickWaiting(PickWait::SimStart));
        // Read before endPickWait changes the wait. A picked point alone is not enough: the wait
        // must also still be on, otherwise it was cancelled.
        const bool picked = editor.pickWaiting(PickWait::SimStart) && session_.PickedY != -1.0f;
        editor.endPickWait(PickWait::SimStart);
        showCanvasHint();
        if (picked) {
            // The route is copied into the input, but the layout is held by reference and has to
            // outlive it.
            const SimulationInput input{.route = documents_.route().lines,
                                        .layout = documents_.layout(),
                                        .cutX = session_.PickedX,
                                        .cutY = session_.PickedY,
                                        .coefficient = session_.UndergoCoefficient,
                                        .typeFilePath = typeFilePath(session_.AppFolder),
                                        .pictureFolder = dialogFolder()};
            frmSimulation simulation(input, dialogs_, this);
            // The canvas shows the cut while the window is open.
            simulationCut_ = CutLine{std::nearbyint(session_.PickedX), session_.PickedY};
            // The cut drawn on the canvas has its x rounded to a whole number, for example 12.4 to
            // 12, while the simulation gets the unrounded value.
            Picture1->update();
            simulation.exec();
            simulationCut_.reset();
        }
        // -1 is the mark for "nothing picked" that waitForPickedPoint tests. Left at the old
        // value, the next start would take the old point without waiting.
        session_.PickedY = -1.0f;
        Picture1->setMousePointer(MousePointer::Default);
        button->setToolTip(Text(2008));
    }
    // Reached after a refusal too, so the button does not stay pressed when no simulation was
    // started.
    if (button->isChecked())
        button->setChecked(false);
    if (!refusals.isEmpty())
        dialogs_.message(QStringLiteral("The simulation cannot start yet.\n") +
                             refusals.join(u'\n'),
                         ProgramTitle, MessageIcon::Information, MessageButtons::Ok);
}

} // namespace crosmel
