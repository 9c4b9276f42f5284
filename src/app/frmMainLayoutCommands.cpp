// Mask and area commands of the main window, assign/copy/paste areas, and Undo.
#include "app/frmAssignAreas.h"
#include "app/frmCopyAreas.h"
#include "app/frmMain.h"
#include "app/StringTable.h"
#include "layout/AreaBuffer.h"
#include "layout/AreaCommands.h"
#include "layout/CanvasColors.h"
#include "layout/DrawingUndo.h"
#include "layout/History.h"
#include "layout/MaskCommands.h"
#include "layout/MaskIndicators.h"
#include "layout/PolygonEditor.h"
#include "ui/CanvasWidget.h"
#include "ui/Dialogs.h"
#include "ui/UpDownControl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <type_traits>

namespace crosmel {

namespace {

const QString NothingToUndo = QStringLiteral("Nothing to Undo");
const QString PolygonEditingFailed =
    QStringLiteral(" Unrecoverable error: Polygon editing failed. By-by");

} // namespace

LayoutEdit frmMain::layoutEdit() {
    return {session_.layout, indicators_, session_.undo, session_.AreaBuffer};
}

EditorModes frmMain::editorModes() const {
    return {editor_->blnDrawingPolygon, editor_->blnResizingArea, editor_->blnPickPastePoint};
}

void frmMain::mnuAddMask_Click() {
    if (session_.layout.MaskCount >= MaxMasksAddedByCommand)
        return;
    const std::optional<QString> answer =
        dialogs_.inputName(Text(3009), Text(3008), QStringLiteral("noname"), MaxNameLength);
    if (answer)
        AddMaskNamed(*answer);
    session_.layout.ChangeGraphData = true;
    refreshIndicators();
}

void frmMain::mnuDeleteMask_Click() {
    LayoutModel& layout = session_.layout;
    if (layout.MaskCount < 2) {
        dialogs_.message(Text(3015), Text(3014), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    if (dialogs_.message(Text(3017) + indicators_.maskText, Text(3016), MessageIcon::Question,
                         MessageButtons::YesNo) == MessageResult::Yes) {
        LayoutEdit edit = layoutEdit();
        if (DeleteMask(edit)) {
            Picture1Paint();
            refreshIndicators();
            // The areas left without a mask are given one there.
            mnuAssignAreas_Click();
        }
    }
    layout.ChangeGraphData = true;
    refreshIndicators();
}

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
    const LayoutModel& layout = session_.layout;
    const int mask = UpDownMask->value();
    // Without a mask there is nothing to rename.
    if (mask < 0 || mask >= layout.MaskCount)
        return;
    const std::optional<QString> name =
        askNewName(3501, 3500, 3025, layout.Masks[mask].Name, &frmMain::UniqueNameForMask, mask);
    LayoutEdit edit = layoutEdit();
    if (!name || !RenameMask(edit, mask, *name))
        return;
    UpDownMask_UpClick();
}

void frmMain::mnuRenameArea_Click() {
    const LayoutModel& layout = session_.layout;
    const int area = UpDownArea->value();
    // Without an area there is nothing to rename.
    if (area < 0 || area >= layout.AreaCount)
        return;
    const std::optional<QString> name =
        askNewName(3508, 3507, 3024, layout.Areas[area].Name, &frmMain::UniqueNameForArea, area);
    LayoutEdit edit = layoutEdit();
    if (!name || !RenameArea(edit, area, *name))
        return;
    UpDownArea_UpClick();
}

void frmMain::mnuMaskColor_Click() {
    const LayoutModel& layout = session_.layout;
    // Without a mask there is no colour to change.
    if (!HasCurrentMask(layout))
        return;
    const MaskRecord& mask = layout.Masks[layout.CurrentMask];
    const std::int32_t before = mask.Color;
    const std::optional<QColor> chosen =
        dialogs_.chooseColor(QColor(MaskColorToRgb(before)), Text(3504) + mask.Name);
    LayoutEdit edit = layoutEdit();
    ChangeMaskColor(edit, chosen ? RgbToMaskColor(chosen->rgb()) : before);
    Picture1Paint();
    refreshIndicators();
}

void frmMain::mnuDeleteArea_Click() {
    LayoutEdit edit = layoutEdit();
    if (!crosmel::DeleteArea(edit, editor_->blnDrawingPolygon))
        return;
    Picture1Paint();
    refreshIndicators();
}

void frmMain::mnuResizeArea_Click() {
    PolygonEditor& editor = *editor_;
    if (editor.blnResizingArea || editor.blnDrawingPolygon)
        return;
    LayoutEdit edit = layoutEdit();
    if (!BeginResizeArea(edit))
        return;
    editor.blnResizingArea = true;
    editor.SelectedPoint = -1;
    Picture1->setFocus();
    Picture1Paint();
    refreshIndicators();
}

void frmMain::mnuTransposition_Click() {
    LayoutEdit edit = layoutEdit();
    if (!Transposition(edit, editor_->blnDrawingPolygon))
        return;
    Picture1Paint();
    refreshIndicators();
}

void frmMain::mnuAssignAreas_Click() {
    LayoutModel& layout = session_.layout;
    if (layout.MaskCount == 0 || layout.AreaCount == 0) {
        dialogs_.message(Text(3013), Text(3012), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    frmAssignAreas dialog(layout, session_.undo, dialogs_, this);
    dialog.exec();
    layout.ChangeGraphData = true;
    Picture1Paint();
    refreshIndicators();
}

void frmMain::mnuCopy_Click() {
    const LayoutModel& layout = session_.layout;
    if (layout.MaskCount == 0 || layout.AreaCount == 0) {
        dialogs_.message(Text(3039), Text(3012), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    frmCopyAreas dialog(layout, session_.AreaBuffer, dialogs_, this);
    dialog.exec();
}

void frmMain::endPasteWait() {
    editor_->blnPickPastePoint = false;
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
    if (editor.blnPickPastePoint) {
        editor.blnPickPastePoint = false;
        return;
    }
    AreaBufferKeepBelow(session_.AreaBuffer, session_.layout.AreaCount);
    if (!CanPaste(session_.AreaBuffer, session_.layout.AreaCount)) {
        dialogs_.message(Text(3041), Text(3014), MessageIcon::Exclamation, MessageButtons::Ok);
        button->setChecked(false);
        return;
    }
    button->setChecked(true);
    button->setToolTip(Text(3042));
    editor.blnPickPastePoint = true;
    Picture1->setMousePointer(MousePointer::CrossHair);
    showCanvasHint();
    // A left click on the canvas delivers the point; the window stays usable meanwhile.
    while (session_.PickedY == -1.0f && editor.blnPickPastePoint && isVisible())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!editor.blnPickPastePoint || !isVisible()) {
        endPasteWait();
        return;
    }

    const std::optional<QString> answer =
        dialogs_.input(Text(3503), Text(3502), QStringLiteral("-"));
    const QString prefix = answer && !answer->isEmpty() ? *answer : QStringLiteral("-");
    LayoutEdit edit = layoutEdit();
    // The layout may have changed while the command waited.
    if (PasteAreas(edit, session_.PickedX, session_.PickedY, prefix)) {
        Picture1Paint();
        refreshIndicators();
    } else {
        dialogs_.message(Text(3041), Text(3014), MessageIcon::Exclamation, MessageButtons::Ok);
    }
    endPasteWait();
}

void frmMain::mnuUndo_Click() {
    UndoLast();
}

UndoResult frmMain::undoClosePolygon(const ClosePolygonKey& key) {
    if (session_.layout.CurrentArea < 0)
        return {};
    // The zoom entry is chosen as the user would choose it.
    session_.view.ViewScale = key.view.ViewScale;
    ScaleV->setCurrentIndex(ZoomEntryOf(key.view.ViewScale));
    ScaleV_Click();
    LayoutEdit edit = layoutEdit();
    return UndoClosePolygon(*editor_, edit, session_.view, Picture1->surface(), key);
}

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
    endingAfterInternalError_ = true;
    mnuFileExit_Click();
}

void frmMain::UndoLast() {
    LayoutModel& layout = session_.layout;
    RouteList route = routeList();
    if (AtBaseEvent(session_.undo)) {
        dialogs_.message(NothingToUndo, ProgramTitle, MessageIcon::None, MessageButtons::Ok);
    } else if (UndoRouteEdit(session_.undo, route)) {
        showRouteList(route);
        ChangeCurData = !session_.undo.routeAtSavedState();
    } else {
        // A copy: the case removes the event from the stack.
        const UndoEvent top = *session_.undo.Item();
        const UndoKey& key = top.key;
        RedoRecord before =
            RecordBeforeUndo(layoutEdit(), editor_->drawingState(), viewState(), key);
        const std::int16_t currentArea = layout.CurrentArea;
        TakeCurrentAreaFromKey(layout, key);
        LayoutEdit edit = layoutEdit();
        const EditorModes modes = editorModes();
        DrawingSurface& canvas = Picture1->surface();
        const UndoResult result = std::visit(
            [&](const auto& k) -> UndoResult {
                using Key = std::decay_t<decltype(k)>;
                if constexpr (std::is_same_v<Key, AddPointKey>)
                    return UndoAddPoint(*editor_, edit, session_.view, canvas, k);
                else if constexpr (std::is_same_v<Key, StartPolygonKey>)
                    return UndoStartPolygon(*editor_, edit, session_.view, canvas, k);
                else if constexpr (std::is_same_v<Key, ClosePolygonKey>)
                    return undoClosePolygon(k);
                else if constexpr (std::is_same_v<Key, DeleteAreaKey>)
                    return UndoDeleteArea(edit, k);
                else if constexpr (std::is_same_v<Key, DeleteMaskKey>)
                    return UndoDeleteMask(edit, modes, k);
                else if constexpr (std::is_same_v<Key, AssignAreasKey>)
                    return UndoAssignAreas(edit, modes, k);
                else if constexpr (std::is_same_v<Key, RenameAreaKey>)
                    return UndoRenameArea(edit, modes, k);
                else if constexpr (std::is_same_v<Key, RenameMaskKey>)
                    return UndoRenameMask(edit, modes, k);
                else if constexpr (std::is_same_v<Key, TranspositionKey>)
                    return UndoTransposition(edit, modes);
                else if constexpr (std::is_same_v<Key, ResizeAreaKey>)
                    return UndoResizeArea(edit, modes, k);
                else if constexpr (std::is_same_v<Key, PasteAreasKey>)
                    return UndoPasteAreas(edit, modes, k);
                else if constexpr (std::is_same_v<Key, MaskColorKey>)
                    return UndoMaskColor(edit, modes, k);
                else
                    return {};
            },
            key);
        if (result.fault != UndoResult::Fault::None) {
            endAfterInternalError(result);
            return;
        }
        // A refused undo changes nothing: the next click still goes to the area being drawn.
        if (!result.undone)
            layout.CurrentArea = currentArea;
        else
            KeepForRedo(session_.undo, top, std::move(before), edit, viewState());
        showUndoResult(result);
    }
    SettleAfterUndo(layout, session_.undo);
    refreshIndicators();
}

void frmMain::mnuRedo_Click() {
    RedoLast();
}

void frmMain::RedoLast() {
    RouteList route = routeList();
    LayoutEdit edit = layoutEdit();
    const RedoResult result = crosmel::RedoLast(edit, *editor_, route);
    if (!result.redone)
        return;
    if (result.routeChanged) {
        showRouteList(route);
        ChangeCurData = !session_.undo.routeAtSavedState();
    }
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
            {HScroll->value(), HScroll->maximum()},
            {VScroll->value(), VScroll->maximum()}};
}

void frmMain::showViewState(const ViewState& state) {
    {
        const QSignalBlocker blocker(ScaleV);
        ScaleV->setCurrentIndex(ZoomEntryOf(state.view.ViewScale));
    }
    session_.view = state.view;
    for (const auto& [bar, bars] :
         {std::pair{HScroll, state.horizontal}, {VScroll, state.vertical}}) {
        const QSignalBlocker blocker(bar);
        bar->setMaximum(bars.maximum);
        bar->setValue(bars.value);
    }
}

} // namespace crosmel
