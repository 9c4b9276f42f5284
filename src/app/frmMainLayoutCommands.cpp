// Mask and area commands of the main window, assign/copy/paste areas, and Undo.
#include "app/frmAssignAreas.h"
#include "app/frmCopyAreas.h"
#include "app/frmMain.h"
#include "base/TrimSpaces.h"
#include "canvas/CanvasColors.h"
#include "canvas/MaskIndicators.h"
#include "canvas/PolygonEditor.h"
#include "layout/AreaBuffer.h"
#include "layout/AreaCommands.h"
#include "layout/History.h"
#include "layout/MaskCommands.h"
#include "layout/UndoCommand.h"
#include "program/ProgramNames.h"
#include "program/StringTable.h"
#include "ui/CanvasWidget.h"
#include "ui/Dialogs.h"
#include "ui/UpDownControl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>

namespace crosmel {

namespace {

// Runs the commands that change masks and areas. Most of them check that there is something to
// work on, ask for what they need, and pass a LayoutEdit to a layout function whose result says
// whether to repaint the canvas and refresh the indicators. Paste differs: it waits inside the
// command for a click on the canvas, sharing session_.PickedY and the editor's pick wait with the
// code that delivers the point. Undo and Redo go through documents_ and bring back the view or the
// drawing state along with the layout.
const QString NothingToUndo = QStringLiteral("Nothing to Undo");
const QString PolygonEditingFailed =
    QStringLiteral(" Unrecoverable error: Polygon editing failed. Bye-bye");

} // namespace

// Gathers the layout with the indicators, history and area buffer that a change may have to keep
// in step with it. Each command makes its own and uses it only while it runs.
LayoutEdit frmMain::layoutEdit() {
    return {documents_.layout(), indicators_, documents_.history(), documents_.areaBuffer()};
}

void frmMain::mnuAddMask_Click() {
    if (documents_.layout().MaskCount >= MaxMasksAddedByCommand)
        return;
    // An empty name is not taken as a cancel here, unlike in askNewName; it goes on to
    // AddMaskNamed.
    const std::optional<QString> answer =
        dialogs_.inputName(Text(3009), Text(3008), QStringLiteral("noname"), MaxNameLength);
    // A mask added marks the layout changed; a cancel changes nothing.
    if (answer)
        AddMaskNamed(*answer);
    refreshIndicators();
}

void frmMain::mnuDeleteMask_Click() {
    LayoutModel& layout = documents_.layout();
    // The last mask cannot be deleted: with one mask or none the command ends in a message.
    if (layout.MaskCount < 2) {
        dialogs_.message(Text(3015), Text(3014), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // The question names the mask by the indicator's text, so the indicators have to be up to date
    // when the command starts.
    if (dialogs_.message(Text(3017) + indicators_.maskText, Text(3016), MessageIcon::Question,
                         MessageButtons::YesNo) == MessageResult::Yes) {
        LayoutEdit edit = layoutEdit();
        if (deleteMask(edit)) {
            Picture1Paint();
            // Refreshed before the assign command puts up its dialog, so that the window behind it
            // already shows the masks that are left.
            refreshIndicators();
            // The areas left without a mask are given one there.
            mnuAssignAreas_Click();
        }
    }
    refreshIndicators();
}

// Asks until the name is free or the user gives up; an empty name counts as giving up. The check
// comes in as a member pointer so that masks and areas share this loop, and callers pass the index
// of the item being renamed as ignore. Every round proposes the present name again, not the one
// just refused.
std::optional<QString> frmMain::askNewName(int promptNumber, int titleNumber, int clashNumber,
                                           const QString& name,
                                           bool (frmMain::*isFree)(const QString&, int) const,
                                           int ignore) {
    for (;;) {
        const std::optional<QString> answer =
            dialogs_.inputName(Text(promptNumber), Text(titleNumber), name, MaxNameLength);
        if (!answer || answer->isEmpty())
            return std::nullopt;
        if ((this->*isFree)(*answer, ignore))
            return answer;
        if (dialogs_.message(Text(clashNumber), Text(3014), MessageIcon::None,
                             MessageButtons::OkCancel) != MessageResult::Ok)
            return std::nullopt;
    }
}

void frmMain::mnuRenameMask_Click() {
    const LayoutModel& layout = documents_.layout();
    const int mask = UpDownMask->value();
    // Without a mask there is nothing to rename.
    if (mask < 0 || mask >= layout.MaskCount)
        return;
    // A name read from a file is padded to its 30 characters; the box proposes it without.
    const std::optional<QString> name = askNewName(
        3501, 3500, 3025, trimSpaces(layout.Masks[mask].Name), &frmMain::UniqueNameForMask, mask);
    LayoutEdit edit = layoutEdit();
    // The test for a name has to come first, as renameMask is given the dereferenced optional.
    if (!name || !renameMask(edit, mask, *name))
        return;
    UpDownMask_UpClick();
}

void frmMain::mnuRenameArea_Click() {
    const LayoutModel& layout = documents_.layout();
    const int area = UpDownArea->value();
    // Without an area there is nothing to rename.
    if (area < 0 || area >= layout.AreaCount)
        return;
    const std::optional<QString> name =
        askNewName(3508, 3507, 3024, layout.Areas[area].Name, &frmMain::UniqueNameForArea, area);
    LayoutEdit edit = layoutEdit();
    if (!name || !renameArea(edit, area, *name))
        return;
    UpDownArea_UpClick();
}

void frmMain::mnuMaskColor_Click() {
    const LayoutModel& layout = documents_.layout();
    // Without a mask there is no colour to change.
    if (!hasCurrentMask(layout))
        return;
    const MaskRecord& mask = layout.Masks[layout.CurrentMask];
    const std::int32_t before = mask.Color;
    const std::optional<QColor> chosen =
        dialogs_.chooseColor(QColor(maskColorToRgb(before)), Text(3504) + mask.Name);
    LayoutEdit edit = layoutEdit();
    // The dialog works in RGB while the layout keeps its own colour number, hence a conversion on
    // the way in and another on the way out.
    if (!chosen || !changeMaskColor(edit, rgbToMaskColor(chosen->rgb())))
        return;
    Picture1Paint();
    refreshIndicators();
}

void frmMain::mnuDeleteArea_Click() {
    LayoutEdit edit = layoutEdit();
    // Qualified so that the function of the namespace is called; a plain name would be looked up
    // in the class first.
    if (!crosmel::DeleteArea(edit, editor_->drawingPolygon()))
        return;
    Picture1Paint();
    refreshIndicators();
}

void frmMain::mnuResizeArea_Click() {
    PolygonEditor& editor = *editor_;
    if (editor.resizingArea() || editor.drawingPolygon())
        return;
    LayoutEdit edit = layoutEdit();
    // The layout side is asked first, and the editor enters its resize mode only if that succeeds.
    // The focus then moves to the canvas so that keys reach it.
    if (!beginResizeArea(edit))
        return;
    editor.beginResize();
    Picture1->setFocus();
    Picture1Paint();
    refreshIndicators();
}

void frmMain::mnuTransposition_Click() {
    LayoutEdit edit = layoutEdit();
    if (!transposition(edit, editor_->drawingPolygon()))
        return;
    Picture1Paint();
    refreshIndicators();
}

void frmMain::mnuAssignAreas_Click() {
    LayoutModel& layout = documents_.layout();
    if (layout.MaskCount == 0 || layout.AreaCount == 0) {
        dialogs_.message(Text(3013), Text(3012), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // Reached from the menu and also from mnuDeleteMask_Click. The assignment the dialog returns
    // is applied here, with the history at hand; without one the layout stays unchanged.
    frmAssignAreas dialog(layout, dialogs_, this);
    if (const std::optional<AreaAssignment> assignment = dialog.madeAssignment())
        assignment->apply(layout, documents_.history());
    Picture1Paint();
    refreshIndicators();
}

void frmMain::mnuCopy_Click() {
    const LayoutModel& layout = documents_.layout();
    if (layout.MaskCount == 0 || layout.AreaCount == 0) {
        dialogs_.message(Text(3039), Text(3012), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    frmCopyAreas dialog(layout, documents_.areaBuffer(), dialogs_, this);
    // A new choice replaces the whole buffer, while a cancel keeps what an earlier Copy put there.
    if (std::optional<std::vector<std::int16_t>> buffer = dialog.chosenBuffer())
        documents_.areaBuffer() = std::move(*buffer);
}

// Takes back everything mnuPaste_Click set up for the wait: pick wait, pointer, hint, tool tip and
// pressed button. Each way out of that command after the wait has begun must pass through here.
void frmMain::endPasteWait() {
    editor_->endPickWait(PickWait::PastePoint);
    // -1 means that no point has been picked. If an old point stayed here, the next Paste would
    // find it and not wait for a click.
    session_.PickedY = -1.0f;
    Picture1->setMousePointer(MousePointer::Default);
    showCanvasHint();
    QAction* button = toolbarButton(QStringLiteral("Paste"));
    button->setToolTip(Text(1023));
    button->setChecked(false);
}

void frmMain::mnuPaste_Click() {
    PolygonEditor& editor = *editor_;
    QAction* button = toolbarButton(QStringLiteral("Paste"));
    // Paste given again while it waits for a point cancels the wait.
    if (editor.pickWaiting(PickWait::PastePoint)) {
        // This call runs inside the event loop of the Paste that is still waiting. Ending the wait
        // is enough: the outer call leaves its loop and does the tidying up itself.
        editor.endPickWait(PickWait::PastePoint);
        return;
    }
    // Areas may have gone since Copy filled the buffer, so it is cut to the present area count
    // before it is judged.
    areaBufferKeepBelow(documents_.areaBuffer(), documents_.layout().AreaCount);
    if (!canPaste(documents_.areaBuffer(), documents_.layout().AreaCount)) {
        dialogs_.message(Text(3041), Text(3014), MessageIcon::Exclamation, MessageButtons::Ok);
        button->setChecked(false);
        return;
    }
    button->setChecked(true);
    button->setToolTip(Text(3042));
    // The wait has to be on before the loop below is reached, because the loop runs only while it
    // is.
    editor.beginPickWait(PickWait::PastePoint);
    Picture1->setMousePointer(MousePointer::CrossHair);
    showCanvasHint();
    // A left click on the canvas delivers the point; the window stays usable meanwhile.
    while (session_.PickedY == -1.0f && editor.pickWaiting(PickWait::PastePoint) && isVisible())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The loop also ends when the wait was cancelled or the window closed; only a picked point
    // with the wait still on goes further.
    if (!editor.pickWaiting(PickWait::PastePoint) || !isVisible()) {
        endPasteWait();
        return;
    }

    // The status bar says why a point that takes the copies off the plane is refused.
    if (!pasteFitsPlane(documents_.layout(), documents_.areaBuffer(), session_.PickedX,
                        session_.PickedY)) {
        editor.refuse(ClickRefusal::PasteOutsidePlane);
        endPasteWait();
        return;
    }
    const std::optional<QString> answer =
        dialogs_.input(Text(3503), Text(3502), QStringLiteral("-"));
    if (!answer) {
        endPasteWait();
        return;
    }
    // Cancel gives up the paste, but an empty answer falls back to the proposed prefix.
    const QString prefix = answer->isEmpty() ? QStringLiteral("-") : *answer;
    LayoutEdit edit = layoutEdit();
    // The layout may have changed while the command waited.
    if (pasteAreas(edit, session_.PickedX, session_.PickedY, prefix)) {
        Picture1Paint();
        refreshIndicators();
    } else {
        dialogs_.message(Text(3041), Text(3014), MessageIcon::Exclamation, MessageButtons::Ok);
    }
    // Comes last because it clears PickedY, which pasteAreas still needs.
    endPasteWait();
}

void frmMain::mnuUndo_Click() {
    UndoLast();
}

// Follows the flags of the undone step, of which several may be set together. The canvas is
// updated in any case, since repaint decides only about Picture1Paint.
void frmMain::showUndoResult(const UndoResult& result) {
    refreshIndicators();
    if (result.selectArea)
        UpDownArea_UpClick();
    if (result.selectMask)
        UpDownMask_UpClick();
    if (result.repaint)
        Picture1Paint();
    Picture1->update();
}

void frmMain::endAfterInternalError(const UndoResult& result) {
    if (result.fault == UndoResult::Fault::AddPointWithoutPolygon)
        dialogs_.message(Text(3020), Text(3018), MessageIcon::Exclamation, MessageButtons::Ok);
    else
        dialogs_.message(PolygonEditingFailed, Text(3018), MessageIcon::Stop, MessageButtons::Ok);
    // Set before the exit command, because whatever the window does on closing runs inside that
    // call and can then see the flag.
    endingAfterInternalError_ = true;
    mnuFileExit_Click();
}

void frmMain::UndoLast() {
    LayoutEdit edit = layoutEdit();
    // Gives undo the view together with the means to read the scroll bars and to set a zoom, so
    // that it needs to know no widgets. The zoom is set as if chosen in the box, by index and then
    // by its click handler.
    const UndoView view{session_.view, [this] { return viewState(); },
                        [this](float viewScale) {
                            ScaleV->setCurrentIndex(zoomEntryOf(viewScale));
                            ScaleV_Click();
                        }};
    const UndoResult result = documents_.undo(*editor_, edit, view);
    if (result.fault != UndoResult::Fault::None) {
        endAfterInternalError(result);
        return;
    }
    if (result.nothingToUndo) {
        dialogs_.message(NothingToUndo, ProgramTitle, MessageIcon::None, MessageButtons::Ok);
    } else if (!result.routeChanged) {
        // A step of the route asks nothing of the canvas; for it only the indicators are refreshed
        // below.
        showUndoResult(result);
    }
    refreshIndicators();
}

void frmMain::mnuRedo_Click() {
    redoLast();
}

void frmMain::redoLast() {
    LayoutEdit edit = layoutEdit();
    const RedoResult result = documents_.redo(edit);
    // With nothing to redo the command ends without a word, where Undo shows a message.
    if (!result.redone)
        return;
    // Drawing state and view are put back before anything is painted, so that the painting finds
    // both as they belong to the redone step.
    if (result.drawing)
        editor_->restoreDrawingState(*result.drawing);
    if (result.view)
        showViewState(*result.view);
    if (result.layoutChanged) {
        editor_->paintAfterRedo();
        Picture1->update();
    }
    refreshIndicators();
}

ViewState frmMain::viewState() const {
    return {session_.view,
            {HScroll->value(), HScroll->maximum(), HScroll->pageStep()},
            {VScroll->value(), VScroll->maximum(), VScroll->pageStep()}};
}

void frmMain::showViewState(const ViewState& state) {
    {
        // Without the blocker the box would announce its new index, and a handler could rescale
        // the view that is being restored. The braces end the blocking before the view and scroll
        // bars are set.
        const QSignalBlocker blocker(ScaleV);
        ScaleV->setCurrentIndex(zoomEntryOf(state.view.ViewScale));
    }
    session_.view = state.view;
    setScrollBars(state.horizontal, state.vertical);
}

} // namespace crosmel
