// Starting the simulation from the main window.
#include "app/frmMain.h"
#include "app/frmSimulation.h"
#include "app/StringTable.h"
#include "layout/PolygonEditor.h"
#include "ui/CanvasWidget.h"

#include <cmath>
#include <QAction>
#include <QApplication>
#include <QListWidget>

namespace crosmel {

void frmMain::waitForPickedPoint(const bool& waiting) {
    while (session_.PickedY == -1.0f && waiting && isVisible())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void frmMain::mnuStartSimulation_Click() {
    QAction* button = toolbarButton(QStringLiteral("StartSimulation"));
    PolygonEditor& editor = *editor_;
    if (!editor.blnDrawingPolygon && List1->count() > 0 && session_.layout.AreaCount != 0) {
        button->setChecked(true);
        button->setToolTip(Text(3035));
        // Given again while the first waits, the command clears the flag: both calls cancel.
        editor.blnPickSimStart = !editor.blnPickSimStart;
        Picture1->setMousePointer(MousePointer::CrossHair);
        waitForPickedPoint(editor.blnPickSimStart);
        const bool picked = editor.blnPickSimStart && session_.PickedY != -1.0f;
        editor.blnPickSimStart = false;
        if (picked) {
            const SimulationInput input{.route = routeList().lines,
                                        .layout = session_.layout,
                                        .cutX = session_.PickedX,
                                        .cutY = session_.PickedY,
                                        .coefficient = session_.UndergoCoefficient,
                                        .typeFilePath = TypeFilePath(session_.AppFolder)};
            frmSimulation simulation(input, dialogs_, this);
            // The canvas shows the cut while the window is open.
            simulationCut_ = CutLine{std::nearbyint(session_.PickedX), session_.PickedY};
            Picture1->update();
            simulation.exec();
            simulationCut_.reset();
        }
        session_.PickedY = -1.0f;
        Picture1->setMousePointer(MousePointer::Default);
        button->setToolTip(Text(2008));
    }
    if (button->isChecked())
        button->setChecked(false);
}

} // namespace crosmel
