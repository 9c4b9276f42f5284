// The live cross-section of the main window: the panel, the cut on the canvas and its dragging.
#include "app/frmLiveCrossSection.h"
#include "app/frmMain.h"
#include "canvas/CanvasColors.h"
#include "canvas/CutLineView.h"
#include "canvas/KeyCursor.h"
#include "canvas/MarkContrast.h"
#include "canvas/PolygonEditor.h"
#include "canvas/RubberBandMark.h"
#include "canvas/Scaling.h"
#include "program/ProgramNames.h"
#include "simulation/StepEngine.h"
#include "ui/CanvasWidget.h"
#include "ui/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace crosmel {

namespace {

// Keeps the live cross-section panel, its cut on the canvas and the open documents in step.
// Changes of the documents enter through liveDocumentsChanged, which gathers them into one later
// call of showLiveDocuments, where the panel is given its first cut, the type file and the
// documents. In the other direction mouse and keys set the panel's cut, and its cutChanged signal
// redraws the canvas. The cut is held by the panel; the window adds only flags for pending work
// and dragging. createLivePanel must run first, as the other methods use the panel without testing
// for it.
inline const QString LivePanelKey = QStringLiteral("LiveCrossSection");
inline const QString MoveCutTip =
    QStringLiteral("Drag this marker, or Ctrl+drag anywhere, to move the cut");
inline const QString MoveCutHint =
    QStringLiteral("; drag the cut's marker, or Ctrl+drag anywhere, to move the cut");
inline const QString MoveCutKeyHint = QStringLiteral("; Ctrl+arrows move the cut");

// A cut starts on a whole layout unit, as the columns do.
CutLine cutAt(const CutLine& cut, float layoutX, float layoutY) {
    // Rounding comes before clamping: -3.2 becomes -3 and then 0, and anything beyond LayoutExtent
    // ends on it. The direction is kept.
    return {std::clamp(std::round(layoutX), 0.0f, LayoutExtent),
            std::clamp(std::round(layoutY), 0.0f, LayoutExtent), cut.direction};
}

} // namespace

void frmMain::createLivePanel() {
    // Folder and route name are passed as functions, so the panel gets the values of the moment it
    // asks.
    LiveCrossSection = new frmLiveCrossSection(
        dialogs_, settings_, [this] { return dialogFolder(); },
        [this] { return documents_.SimFileName(); }, this);
    addDockWidget(Qt::BottomDockWidgetArea, LiveCrossSection);
    LiveCrossSection->hide();

    QAction* entry = LiveCrossSection->toggleViewAction();
    entry->setObjectName(QStringLiteral("mnuLiveCrossSection"));
    entry->setText(QStringLiteral("Live cross-section"));
    // The View and File menus must exist under these names by now, since the results of findChild
    // are used untested.
    findChild<QMenu*>(QStringLiteral("mnuView"))->addAction(entry);

    // File > Save animation... for the panel's cut, after the other things the File menu writes.
    auto* mnuFile = findChild<QMenu*>(QStringLiteral("mnuFile"));
    auto* animation = new QAction(QStringLiteral("Save animation..."), mnuFile);
    animation->setObjectName(QStringLiteral("mnuFileSaveAnimation"));
    animation->setToolTip(QStringLiteral("Save the steps of the route over the live cut as an "
                                         "animated PNG"));
    // The panel starts hidden, so the entry starts disabled; the visibilityChanged connection
    // below enables it with the panel.
    animation->setEnabled(false);
    const QList<QAction*> fileEntries = mnuFile->actions();
    const auto exportGds = std::find_if(fileEntries.begin(), fileEntries.end(), [](QAction* a) {
        return a->objectName() == QStringLiteral("mnuFileExportGds");
    });
    // insertAction puts the entry before the action it is given, so it gets the one after Export
    // GDSII. With a null pointer, when that entry is last or absent, it appends.
    mnuFile->insertAction(exportGds != fileEntries.end() && exportGds + 1 != fileEntries.end()
                              ? *(exportGds + 1)
                              : nullptr,
                          animation);
    connect(animation, &QAction::triggered, LiveCrossSection, &frmLiveCrossSection::saveAnimation);
    // triggered comes from use of the menu entry, so a show() or hide() made by code is not
    // stored.
    connect(entry, &QAction::triggered, this, [this](bool shown) {
        settings_.setValue(ProgramTitle, QStringLiteral("Settings"), LivePanelKey,
                           shown ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(LiveCrossSection, &QDockWidget::visibilityChanged, animation, &QAction::setEnabled);
    connect(LiveCrossSection, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (shown)
            keepControlsReachable();
        if (shown && !livePanelSized_) {
            livePanelSized_ = true;
            // Sized once the window has laid the panel out.
            QTimer::singleShot(0, this, [this] { leaveHalfTheHeightToTheLayout(); });
        }
        showCanvasHint();
        // Changes are ignored while the panel is hidden, so showing it has to ask for the present
        // documents.
        liveDocumentsChanged();
        Picture1->update();
    });
    connect(LiveCrossSection, &frmLiveCrossSection::smallestSizeChanged, this, [this] {
        // Put off to the event loop, by which time the panel may have been hidden; hence the
        // second look at its visibility.
        QTimer::singleShot(0, this, [this] {
            if (LiveCrossSection->isVisible())
                keepControlsReachable();
        });
    });
    // QWidget::update has several overloads; qOverload<>() picks the one without arguments.
    connect(LiveCrossSection, &frmLiveCrossSection::cutChanged, Picture1,
            qOverload<>(&QWidget::update));
    // Steps count from 1 and list rows from 0, so step 3 selects row 2. Step 0 leaves the
    // selection alone.
    connect(LiveCrossSection, &frmLiveCrossSection::stepChosen, this, [this](int k) {
        if (k > 0)
            List1->setCurrentRow(k - 1);
    });
    // Runs whenever the canvas draws its overlay and reads the state of that moment. Later marks
    // lie on top: the cut, then the rubber band, then the crosshair.
    Picture1->setOverlay([this](QPainter& painter) {
        paintCut(painter);
        if (const std::optional<RubberBand> band = editor_->shownRubberBand())
            paintRubberBand(painter, *band, session_.view);
        if (Picture1->keyCursorShown())
            paintCrosshair(painter, editor_->keyCursor(), session_.view, keyCursorColor());
    });
}

void frmMain::restoreLivePanel() {
    // Hidden on the first start; afterwards as the user left it.
    if (settings_.value(ProgramTitle, QStringLiteral("Settings"), LivePanelKey) ==
        QStringLiteral("1"))
        LiveCrossSection->show();
}

void frmMain::leaveHalfTheHeightToTheLayout() {
    // A dock takes the height its controls ask for, which on a small window leaves the
    // canvas a strip; the user may still drag the panel taller afterwards. Its height is set
    // either way, so that it no longer follows what its controls ask for as messages come.
    const int panel = centralWidget()->height() + LiveCrossSection->height() - height() / 2;
    // Canvas and panel share their summed height, and the panel gets what is left after half the
    // window's height. In a window of 800 with a canvas of 300 and a panel of 400 that is 300,
    // leaving the canvas 400. A panel already smaller keeps its height.
    resizeDocks({LiveCrossSection}, {std::min(panel, LiveCrossSection->height())}, Qt::Vertical);
}

void frmMain::liveDocumentsChanged() {
    if (liveUpdatePending_ || !LiveCrossSection->isVisible())
        return;
    // Many changes of one command come as one.
    liveUpdatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update runs, so that a change made during it schedules another one
        // instead of being lost.
        liveUpdatePending_ = false;
        showLiveDocuments();
    });
}

void frmMain::showLiveDocuments() {
    // An open polygon is no area yet: the cut waits for it to be closed.
    if (!LiveCrossSection->isVisible() || editor_->drawingPolygon())
        return;
    // The cut is placed in the view only once; later updates leave it where it was moved to.
    if (!liveCutPlaced_) {
        liveCutPlaced_ = true;
        LiveCrossSection->setCut(firstCutInView(session_.view, LiveCrossSection->cut().direction));
    }
    // The stale mark waits until the panel is visible, and the type file is passed on before the
    // documents that are shown with it.
    if (liveTypeFileStale_) {
        liveTypeFileStale_ = false;
        LiveCrossSection->setTypeFile(typeFilePath(session_.AppFolder));
    }
    LiveCrossSection->setDocuments(documents_.layout(), documents_.route().lines,
                                   session_.UndergoCoefficient);
}

void frmMain::paintCut(QPainter& painter) {
    // A simulation's cut takes precedence and is drawn even while the panel is hidden.
    std::optional<CutLine> shown = simulationCut_;
    if (!shown && LiveCrossSection->isVisible())
        shown = LiveCrossSection->cut();
    if (shown)
        paintCutLine(painter, *shown, ColumnCount,
                     cutLineColor(documents_.layout(), Picture1->surface().background()),
                     session_.view);
}

// Returns true when the press was taken for the cut. That needs the left button, a movable cut,
// and either a hit on the marker or Ctrl held down.
bool frmMain::liveCutMouseDown(int button, int shift, float x, float y) {
    cutDragging_ = false;
    if (button != LeftButton || !liveCutMovable())
        return false;
    const bool onMarker = onCutMarker(LiveCrossSection->cut(), session_.view, x, y);
    if (!onMarker && !(shift & CtrlMask))
        return false;
    cutDragging_ = true;
    // Handled as a first move, so that a Ctrl+click moves the cut without any dragging.
    liveCutMouseMove(button, x, y);
    return true;
}

void frmMain::liveCutMouseMove(int button, float x, float y) {
    if (!LiveCrossSection->isVisible())
        return;
    const CanvasView& view = session_.view;
    // Here button tells which buttons are held. If the release never arrived, the next move
    // without the left button ends the drag.
    if (cutDragging_ && !(button & LeftButton))
        cutDragging_ = false;
    if (cutDragging_)
        LiveCrossSection->setCut(
            cutAt(LiveCrossSection->cut(), ToLayoutX(x, view), ToLayoutY(y, view)));
    const bool onMarker = onCutMarker(LiveCrossSection->cut(), view, x, y);
    Picture1->setToolTip(onMarker ? MoveCutTip : QString());
}

// While a polygon is drawn, an area resized or a point awaited, presses belong to the editor and
// the cut stays put.
bool frmMain::liveCutMovable() const {
    const PolygonEditor& editor = *editor_;
    return LiveCrossSection->isVisible() && !editor.drawingPolygon() && !editor.resizingArea() &&
           !editor.pickWaiting(PickWait::SimStart) && !editor.pickWaiting(PickWait::PastePoint);
}

void frmMain::liveCutToKeyCursor() {
    if (!liveCutMovable())
        return;
    const QPoint at = editor_->keyCursor();
    // Goes through cutAt as dragging does, so the key cursor obeys the same rounding and limits.
    LiveCrossSection->setCut(
        cutAt(LiveCrossSection->cut(), static_cast<float>(at.x()), static_cast<float>(at.y())));
}

QColor frmMain::keyCursorColor() const {
    return QColor(markColorOn(DrawingEdgeColor, Picture1->surface().background()));
}

QString frmMain::liveCutHint() const {
    // Empty while a refused click is being explained, so that its reason is not mixed with advice
    // about the cut. The hints start with a semicolon because they continue another text.
    if (!liveCutMovable() || editor_->refusal() != ClickRefusal::None)
        return {};
    return Picture1->keyCursorShown() ? MoveCutKeyHint : MoveCutHint;
}

} // namespace crosmel
