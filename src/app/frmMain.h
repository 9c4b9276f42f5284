#pragma once

#include "app/Session.h"
#include "base/Result.h"
#include "canvas/ViewFit.h"
#include "canvas/ViewZoom.h"
#include "gds/GdsCellImport.h"
#include "layout/CutLine.h"
#include "layout/Indicators.h"
#include "layout/LayoutUndo.h"
#include "program/DocumentPrompts.h"
#include "program/Documents.h"
#include "route/RouteEditing.h"
#include "ui/Dialogs.h"

#include <map>
#include <memory>
#include <optional>
#include <QMainWindow>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPainter;
class QScrollBar;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace crosmel {

class CanvasWidget;
class frmLiveCrossSection;
class PolygonEditor;
class SettingsStore;
class UpDownControl;

// The main window: the route list on the left, the layout canvas with its indicators, zoom
// list and scroll bars on the right, the menus, the toolbar and the status bar. Handlers are
// named after their control and event; each group lives in its own source file.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain(Session& session, Dialogs& dialogs, SettingsStore& settings, QWidget* parent = nullptr);
    ~frmMain() override;

    // Gives every control its initial state; runs once, before the window is shown.
    void Form_Load();

    // The text of a status bar panel, by its key.
    QString panelText(const QString& key) const;
    // The toolbar button with this key.
    QAction* toolbarButton(const QString& key) const;

    // The route and the layout with their file names, the area buffer and the one history of
    // both documents.
    Documents& documents() { return documents_; }

    // Canvas painting and indicators.
    void Picture1Paint();
    void showCurrents();
    void ClearGraphicalData();
    bool UniqueNameForArea(const QString& name, int ignore) const;
    bool UniqueNameForMask(const QString& name, int ignore) const;
    // The canvas editor with its state (drawingPolygon, lastPointIndex, resizingArea,
    // selectedPoint, the pick waits, ...), which it changes through named steps.
    PolygonEditor& editor() { return *editor_; }
    // The state of the area and mask boxes and selectors; a command that changes it calls
    // refreshIndicators() to show it.
    Indicators& indicators() { return indicators_; }
    // Shows the indicator state in the boxes, selectors and colour button, and the status
    // panels (showCurrents).
    void refreshIndicators();

    // Documents.
    // Opens the route file and the layout file of the chosen file's base name. A file that
    // cannot be read or is not valid is reported, and an empty document is left.
    void OpenDocument(const QString& chosenPath);
    // Shows the layout that has just been read or imported into the documents.
    void LoadTop();
    // Writes the route and then the layout. False after a failure, which is reported; what was
    // not written stays marked changed.
    bool SaveData();

    // Route list.
    // A step accepted by the step dialog: inserted in front of the selected line (or as the
    // first line), or put in place of the selected line.
    void Insert_new_String(const RouteStep& step);
    void Edit_String(const RouteStep& step);
    // A step accepted by the step dialog for Append step: added after the last line.
    void appendString(const RouteStep& step);
    void DeleteString();
    // The route list shows the route of the documents, with its selected line.
    void showRouteList();

    // Undo and redo, over the one history of route and layout edits.
    void UndoLast();
    void redoLast();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction of the controls (frmMain.cpp).
    void createMenus();
    void createToolBar();
    void createControls();
    void createStatusBar();
    // Names for a screen reader, once the texts are bound (frmMainAccessible.cpp).
    void nameControlsForScreenReaders();
    QAction* addMenuEntry(QMenu* menu, const char* name, int textNumber,
                          const QKeySequence& shortcut = {});
    void tbToolBar_ButtonClick(const QString& key);
    // True for the key of a menu entry's shortcut.
    bool isWindowShortcut(const QKeyEvent& key) const;
    void placeWindowFromSettings();
    void saveWindowPlacement();
    void Form_Unload();

    // File commands (frmMainDocuments.cpp).
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void mnuHelpAbout_Click();
    void mnuQuickStart_Click();
    // Save: SaveData for a named document, Save As for an unnamed one, nothing when nothing
    // changed. True when nothing is left unsaved.
    bool saveDocuments();
    // Saves both documents or the layout alone, in the way the documents say; true when
    // nothing of it is left unsaved.
    bool save(SaveScope scope);
    // Save As; false when no name was chosen or the save failed.
    bool saveDocumentsAs();
    // The file dialogs, starting in the document's folder or the one last used, which the
    // chosen file's folder then becomes; the save dialog proposes the name given.
    QString dialogFolder() const;
    std::optional<QString> chooseFileToOpen(const QString& filter);
    std::optional<ChosenFile> chooseFileToSave(const QString& filter,
                                               const QString& proposedName = {});
    // The save prompt naming the files; Yes, No or Cancel.
    MessageResult askToSave(const QStringList& files);
    // Before the documents are given up (Open, Exit): the save prompt naming the changed files.
    // True when nothing changed, after No, and after Yes when the save succeeded.
    bool mayGiveUpDocuments();
    // How a command goes on after the save prompt the documents call for, if any: on, on with
    // the document kept (Cancel on New's route question), or not at all.
    enum class GiveUpAnswer { GoOn, Kept, Stop };
    GiveUpAnswer askBeforeGivingUp(GivingUp givingUp);
    // Shows the fault of a save, if any; true when there was none.
    bool saveSucceeded(const Outcome& saved);

    // GDSII interchange (frmMainGds.cpp).
    void mnuFileImportGds_Click();
    void mnuFileExportGds_Click();
    // The top cell to import: the only one, or the one the user chooses (the largest at
    // first); nothing when the choice was cancelled.
    std::optional<int> chooseTopCell(const GdsSource& source);
    // Whether to name the masks by a layer-properties file, and which (the one chosen last is
    // offered first): the file, or an empty optional to keep the names the cell gives; nothing
    // when the question or the file dialog was cancelled.
    std::optional<std::optional<QString>> chooseLayerFile();
    // Where a cell outside the layout plane goes: moved so that it starts at 0, 0 when the
    // user agrees, at the layout unit the user picks from those at which it fits (the one
    // --fit takes first); nothing when it stays outside and must not be imported.
    std::optional<GdsPlaneFit> choosePlaneFit(const GdsBounds& bounds, const QString& path);
    // Shows a fault of the interchange; true when there was none.
    bool showFault(const Fault* fault);

    // Route list commands (frmMainRoute.cpp).
    void mnuInsertSt_Click();
    void mnuEditSt_Click();
    void mnuDeleteSt_Click();
    void mnuInsertStr_Click();
    void mnuEditStr_Click();
    void mnuDeleteStr_Click();
    // Opens the step dialog for a new line after the last one.
    void mnuAppendStr_Click();
    // Puts the new step into the route at the place `place` gives it.
    void List1_KeyDown(int keyCode, int shift);
    void List1_MouseDown(int button, const QPoint& position);
    // The selection of the route list goes into the documents.
    void List1_SelectionChange();
    // A change of the documents: the route list, the status bar and the live panel follow.
    void documentsChanged(DocumentKind document);

    // Canvas, zoom and indicators (frmMainCanvas.cpp).
    void createCanvasEditor();
    void Picture1_MouseDown(int button, int shift, float x, float y);
    void Picture1_MouseMove(int button, int shift, float x, float y);
    void Picture1_KeyDown(int keyCode, int shift);
    // After a press on the canvas, by mouse or key: the indicators follow; a refused press
    // says why.
    void canvasPressed(const std::optional<QString>& refusal);
    // Escape on the canvas.
    void cancelOnCanvas();
    // Scrolls the view, no further than it must, when the keyboard cursor leaves it.
    void keepKeyCursorInView();
    // Asks for the under-go coefficient, proposing the current one (also Shift+C on the
    // canvas); an answer that is not a number above 0 is refused with a message.
    void mnuUndergoCoefficient_Click();
    void Picture1_Resize(int width, int height);
    void showReadout(const QString& text);
    // Tells in the status bar what the canvas will do with the next click.
    void showCanvasHint();
    void ScaleV_Click();
    // Shows the whole layout: the largest zoom step at which the areas fit, centred.
    void mnuZoomToFit_Click();
    // Ctrl with the wheel zooms one step around the pointer; the wheel alone scrolls.
    void Picture1_Wheel(int horizontal, int vertical, int shift, float x, float y);
    // Selects the zoom item and sets the scroll bars of the choice; the view follows them.
    void showViewChoice(const ViewChoice& choice);
    // Sets the bars without moving the view, which already follows them.
    void setScrollBars(const ScrollBarState& horizontal, const ScrollBarState& vertical);
    void showScrollBars(const ScrollBarState& horizontal, const ScrollBarState& vertical);
    void HScroll_Change();
    void VScroll_Change();
    void UpDownArea_UpClick();
    void UpDownArea_DownClick();
    void UpDownMask_UpClick();
    void UpDownMask_DownClick();
    void UpDownMask_Change();
    // Gives cmdColor the colour of the mask the selector shows, which is the current mask.
    void showColorButton();
    // False when the mask could not be added (empty name, full table).
    bool AddMaskNamed(const QString& name);

    // Layout commands (frmMainLayoutCommands.cpp).
    void mnuUndo_Click();
    void mnuRedo_Click();
    // The view and the scroll bars that show it, as an undo may change them.
    ViewState viewState() const;
    void showViewState(const ViewState& state);
    // The Edit menu's Undo and Redo entries and the Redo button say what they take back or put
    // back. With nothing to put back, Redo is disabled; Undo stays enabled, so that it can
    // answer "Nothing to Undo".
    void showHistoryEntries();
    // The window's title names the route and marks unsaved changes of either document.
    void showDocumentTitle();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuAssignAreas_Click();
    void mnuTransposition_Click();
    void mnuResizeArea_Click();
    void mnuAddMask_Click();
    void mnuDeleteMask_Click();
    void mnuDeleteArea_Click();
    void mnuRenameMask_Click();
    void mnuRenameArea_Click();
    void mnuMaskColor_Click();
    // The state the layout commands change, and the canvas modes they wait out.
    LayoutEdit layoutEdit();
    // Asks for a new name until it is free or the user gives up; nothing when given up.
    std::optional<QString> askNewName(int promptNumber, int titleNumber, int clashNumber,
                                      const QString& name,
                                      bool (frmMain::*isFree)(const QString&, int) const,
                                      int ignore);
    void endPasteWait();
    void showUndoResult(const UndoResult& result);
    void endAfterInternalError(const UndoResult& result);

    // Simulation and material types (frmMainSimulation.cpp).
    void mnuStartSimulation_Click();
    // Keeps the program responsive until a point is picked on the canvas, the flag is cleared
    // or the window closes.
    void waitForPickedPoint(const bool& waiting);
    void mnuTypeDescription_Click();

    // The live cross-section (frmMainLive.cpp).
    void createLivePanel();
    // The window may not shrink below what shows every control of its own and of its panel.
    void keepControlsReachable();
    void restoreLivePanel();
    // When the panel is first shown, the route list and the canvas keep at least half of the
    // window's height.
    void leaveHalfTheHeightToTheLayout();
    // The route, the layout, the coefficient or the type file may have changed: the panel
    // takes them once the current command is done.
    void liveDocumentsChanged();
    // The panel takes the documents now, unless an area is being drawn.
    void showLiveDocuments();
    // The cut of the open simulation window, or else the live panel's.
    void paintCut(QPainter& painter);
    // A press on the cut's marker, or with Ctrl anywhere, starts dragging the cut; true when
    // the press went to the cut.
    bool liveCutMouseDown(int button, int shift, float x, float y);
    // Moves the cut while it is dragged; over the marker, says how to move it.
    void liveCutMouseMove(int button, float x, float y);
    // What the canvas hint adds while the cut can be dragged.
    QString liveCutHint() const;
    // The cut can be dragged or moved with Ctrl+arrows: the panel shows and the canvas is idle.
    bool liveCutMovable() const;
    void liveCutToKeyCursor();
    // The keyboard cursor's colour, set off against the canvas's background.
    QColor keyCursorColor() const;

    // Comparison of the live cross-section with a reference (frmMainCompare.cpp).
    void createCompareEntries();
    // Asks for a route or an answer key and compares the live cross-section with it; a file
    // that cannot be used is reported and changes nothing.
    void mnuCompareReference_Click();
    void mnuClearReference_Click();

    Session& session_;
    Dialogs& dialogs_;
    SettingsStore& settings_;
    Documents& documents_;

    QListWidget* List1 = nullptr;
    CanvasWidget* Picture1 = nullptr;
    QScrollBar* HScroll = nullptr;
    QScrollBar* VScroll = nullptr;
    QComboBox* ScaleV = nullptr;
    QLabel* ScaleLabel = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Area = nullptr;
    QLineEdit* Mask = nullptr;
    UpDownControl* UpDownArea = nullptr;
    UpDownControl* UpDownMask = nullptr;
    QToolButton* cmdColor = nullptr;
    QToolButton* cmdResize = nullptr;
    QToolButton* buttonAddMask = nullptr;
    QToolButton* buttonDeleteMask = nullptr;
    QToolButton* DeleteArea = nullptr;
    QToolButton* buttonRenameMask = nullptr;
    QToolButton* buttonRenameArea = nullptr;
    QToolBar* tbToolBar = nullptr;
    QStatusBar* sbStatusBar = nullptr;
    QLabel* canvasHint = nullptr;
    QMenu* mnuNovsbl = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* mnuRedo = nullptr;
    std::map<QString, QLabel*> panels_;
    bool placementCorrected_ = false;
    // Set when an inconsistency of the undo stack ends the program: closing then offers to save
    // but cannot be cancelled.
    bool endingAfterInternalError_ = false;
    Indicators indicators_;
    std::unique_ptr<PolygonEditor> editor_;
    frmLiveCrossSection* LiveCrossSection = nullptr;
    std::optional<CutLine> simulationCut_;
    bool cutDragging_ = false;
    bool liveCutPlaced_ = false;
    bool livePanelSized_ = false;
    bool liveUpdatePending_ = false;
    // The type file is read again only once the type editor may have changed it.
    bool liveTypeFileStale_ = true;
};

} // namespace crosmel
