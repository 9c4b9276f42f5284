// The layout canvas of the main window: view, painting, indicators and polygon editing.
#include "app/frmMain.h"
#include "canvas/CanvasHints.h"
#include "canvas/MaskIndicators.h"
#include "canvas/PolygonEditor.h"
#include "canvas/ViewZoom.h"
#include "layout/History.h"
#include "layout/LayoutNames.h"
#include "layout/StatusTexts.h"
#include "program/ProgramNames.h"
#include "program/StringTable.h"
#include "surface/CanvasInput.h"
#include "ui/CanvasWidget.h"
#include "ui/Dialogs.h"
#include "ui/UpDownControl.h"

#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace crosmel {

namespace {

// An index as the name tests take it; indices outside the tables name no entry.
std::int16_t entryIndex(int index) {
    // The clamp comes before the cast because a plain cast to 16 bits could turn a wild index into
    // a valid one: 65537 would become 1. Clamped first, it stays at the upper bound, and -5
    // becomes -1.
    return static_cast<std::int16_t>(std::clamp(index, -1, std::max(MaxAreas, MaxMasks)));
}

} // namespace

// Must run before any handler below, since they use editor_ without a null test. Picture1 must
// already exist, because its surface goes to the editor. The connections are made only after the
// editor stands.
void frmMain::createCanvasEditor() {
    editor_ = std::make_unique<PolygonEditor>(documents_.layout(), documents_.history(),
                                              session_.view, indicators_, Picture1->surface(),
                                              session_.PickedX, session_.PickedY);
    connect(Picture1, &CanvasWidget::MouseDown, this, &frmMain::Picture1_MouseDown);
    connect(Picture1, &CanvasWidget::MouseMove, this, &frmMain::Picture1_MouseMove);
    connect(Picture1, &CanvasWidget::MouseLeave, this, [this] {
        editor_->mouseLeft();
        showReadout({});
    });
    connect(Picture1, &CanvasWidget::KeyDown, this, &frmMain::Picture1_KeyDown);
    connect(Picture1, &CanvasWidget::Resized, this, &frmMain::Picture1_Resize);
    connect(Picture1, &CanvasWidget::Wheel, this, &frmMain::Picture1_Wheel);
    // When the key cursor appears, the view scrolls first and the position is read afterwards.
    // When it goes, the readout keeps its text and only the hint is renewed.
    connect(Picture1, &CanvasWidget::KeyCursorShown, this, [this](bool shown) {
        if (shown) {
            keepKeyCursorInView();
            showReadout(editor_->keyCursorText());
        }
        showCanvasHint();
    });
    // The name typed for the area being drawn.
    connect(Area, &QLineEdit::textEdited, this,
            [this](const QString& text) { indicators_.areaText = text; });
}

void frmMain::Picture1_MouseDown(int button, int shift, float x, float y) {
    // The live cut is asked first; a press it takes never reaches the editor, so it cannot also
    // start or extend a polygon.
    if (liveCutMouseDown(button, shift, x, y))
        return;
    canvasPressed(editor_->mousePressed(button, x, y));
}

// Common end of a press by mouse or by keys. The indicators and the canvas are brought up to date
// before the message, so a refusal is read beside the current state. An empty refusal shows
// nothing.
void frmMain::canvasPressed(const std::optional<QString>& refusal) {
    refreshIndicators();
    Picture1->update();
    if (refusal)
        dialogs_.message(*refusal, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
}

// Unlike a press, a move goes to both the editor and the live cut, and the canvas is then
// repainted once for the two.
void frmMain::Picture1_MouseMove(int button, int, float x, float y) {
    showReadout(editor_->mouseMoved(x, y));
    liveCutMouseMove(button, x, y);
    Picture1->update();
}

// The editor handles the key itself and returns what is left for the window to do. The steps after
// the switch run for every key, None included, as the editor may have changed the layout without
// asking for anything more.
void frmMain::Picture1_KeyDown(int keyCode, int shift) {
    switch (editor_->keyPressed(keyCode, shift)) {
    case KeyAction::AskCoefficient:
        mnuUndergoCoefficient_Click();
        break;
    case KeyAction::LeftClick:
        canvasPressed(editor_->keyCursorPressed(LeftButton));
        break;
    case KeyAction::RightClick:
        canvasPressed(editor_->keyCursorPressed(RightButton));
        break;
    case KeyAction::Cancel:
        cancelOnCanvas();
        break;
    case KeyAction::CursorMoved:
        keepKeyCursorInView();
        showReadout(editor_->keyCursorText());
        // With Ctrl held the live cut follows the key cursor, after the view has scrolled to it.
        if (shift & CtrlMask)
            liveCutToKeyCursor();
        break;
    case KeyAction::None:
        break;
    }
    // A resize moved by the keys.
    documents_.announceLayoutEdits();
    showCanvasHint();
    Picture1->update();
}

// Works out both bars' new states from the cursor's place before changing anything, so one refresh
// serves a move along either axis.
void frmMain::keepKeyCursorInView() {
    // Far enough inside that the crosshair's arms show.
    constexpr int Margin = 16;
    const CanvasView& view = session_.view;
    const QPoint at = editor_->keyCursor();
    const ScrollBarState horizontal = scrolledToShow(
        static_cast<float>(at.x()), {HScroll->value(), HScroll->maximum(), HScroll->pageStep()},
        view.ViewScale, view.ViewWidth, Margin);
    const ScrollBarState vertical = scrolledToShow(
        static_cast<float>(at.y()), {VScroll->value(), VScroll->maximum(), VScroll->pageStep()},
        view.ViewScale, view.ViewHeight, Margin);
    // With the cursor already far enough inside, neither value changes and the refresh is spared.
    if (horizontal.value == HScroll->value() && vertical.value == VScroll->value())
        return;
    // The offsets are written here because showScrollBars sets the bars with their signals
    // blocked, so no change handler would do it.
    session_.view.OffsetX = scrollOffset(horizontal.value, view);
    session_.view.OffsetY = scrollOffset(vertical.value, view);
    showScrollBars(horizontal, vertical);
    // Comes last, when the editor has already been told of the scrolled view through viewChanged.
    editor_->rubberBandToKeyCursor();
}

void frmMain::cancelOnCanvas() {
    // A waiting command ends as when it is given again; a polygon being drawn loses its last
    // vertex, as the undo takes it back.
    PolygonEditor& editor = *editor_;
    // Drawing takes precedence over a waiting pick: with both under way the two wait branches are
    // skipped and the undo runs, leaving the wait as it is. With neither, nothing happens.
    if (editor.pickWaiting(PickWait::SimStart) && !editor.drawingPolygon())
        editor.endPickWait(PickWait::SimStart);
    else if (editor.pickWaiting(PickWait::PastePoint) && !editor.drawingPolygon())
        editor.endPickWait(PickWait::PastePoint);
    else if (editor.drawingPolygon())
        mnuUndo_Click();
}

void frmMain::mnuUndergoCoefficient_Click() {
    // A reference, so the assignment below changes the session's own value.
    float& coefficient = session_.UndergoCoefficient;
    const std::optional<QString> answer =
        dialogs_.input(Text(3506), CoefficientTitle, coefficientAnswer(coefficient));
    // No answer at all leaves the coefficient as it was, without a message; an answer that cannot
    // be used gets one.
    if (!answer)
        return;
    if (const std::optional<float> typed = coefficientFromAnswer(answer)) {
        // Stored before liveDocumentsChanged, so that whatever it renews can read the new value.
        coefficient = *typed;
        liveDocumentsChanged();
        return;
    }
    dialogs_.message(QStringLiteral("\"%1\" is not a number above 0. The under-go coefficient "
                                    "stays %2.")
                         .arg(*answer, coefficientAnswer(coefficient)),
                     CoefficientTitle, MessageIcon::Exclamation, MessageButtons::Ok);
}

void frmMain::Picture1_Resize(int width, int height) {
    // resizeView adjusts these copies together with the view; setScrollBars then writes them back
    // to the real bars.
    ScrollBarState horizontal{HScroll->value(), HScroll->maximum(), HScroll->pageStep()};
    ScrollBarState vertical{VScroll->value(), VScroll->maximum(), VScroll->pageStep()};
    resizeView(static_cast<float>(width), static_cast<float>(height), session_.view, horizontal,
               vertical);
    setScrollBars(horizontal, vertical);
    // While a polygon is being drawn its edges stay; the new parts stay empty until it closes.
    if (!editor_->drawingPolygon())
        Picture1Paint();
}

void frmMain::showReadout(const QString& text) {
    panels_[QStringLiteral("Status")]->setText(text);
}

void frmMain::ScaleV_Click() {
    // Without a selected entry the data would read as 0 and be passed to zoomView as a zoom item.
    if (ScaleV->currentIndex() < 0)
        return;
    ScrollBarState horizontal{HScroll->value(), HScroll->maximum(), HScroll->pageStep()};
    ScrollBarState vertical{VScroll->value(), VScroll->maximum(), VScroll->pageStep()};
    zoomView(ScaleV->currentData().toInt(), session_.view, horizontal, vertical);
    showScrollBars(horizontal, vertical);
}

// Writes both states without telling the change handlers, so the caller must see to the view's
// offsets and the repaint.
void frmMain::setScrollBars(const ScrollBarState& horizontal, const ScrollBarState& vertical) {
    for (const auto& [bar, state] : {std::pair{HScroll, horizontal}, {VScroll, vertical}}) {
        // A lowered maximum can pull the bar's value down at once; blocked, the bar does not
        // announce that passing value. The block ends with each turn of the loop.
        const QSignalBlocker blocker(bar);
        // The maximum goes before the value, since setValue holds to the range: a bar ending at
        // 100 that is to stand at 250 of 300 would otherwise stop at 100.
        bar->setMaximum(state.maximum);
        bar->setPageStep(state.page);
        bar->setValue(state.value);
    }
}

// Callers change session_.view first, because the bars are set silently and nothing here writes
// the scale or the offsets.
void frmMain::showScrollBars(const ScrollBarState& horizontal, const ScrollBarState& vertical) {
    // The view already follows the new values; one refresh below shows them.
    setScrollBars(horizontal, vertical);
    showReadout(editor_->viewChanged());
    Picture1->update();
}

void frmMain::showViewChoice(const ViewChoice& choice) {
    // An item the selector does not hold gives index -1 and clears the selection. The choice is
    // applied to the view afterwards, so its scale and offsets stand even if the selector's change
    // has run a handler.
    ScaleV->setCurrentIndex(ScaleV->findData(choice.itemData));
    applyViewChoice(choice, session_.view);
    showScrollBars(choice.horizontal, choice.vertical);
}

// Without a bounding box there is nothing to fit, and the view stays as it is.
void frmMain::mnuZoomToFit_Click() {
    if (const std::optional<QRectF> box = areasBoundingBox(documents_.layout()))
        showViewChoice(fitBox(*box, session_.view));
}

void frmMain::Picture1_Wheel(int horizontal, int vertical, int shift, float x, float y) {
    if (shift & CtrlMask) {
        // The notches are added to the current item and held between 1 and ZoomItemCount. At item
        // 1 a notch of -1 gives 0, which is held at 1; the item is unchanged and the view does not
        // move.
        const int item = std::clamp(ScaleV->currentData().toInt() + vertical, 1, ZoomItemCount);
        if (item != ScaleV->currentData().toInt())
            showViewChoice(zoomAroundPixel(item, x, y, session_.view));
        // Returns even when the zoom was at its end, so a wheel turn with Ctrl never scrolls.
        return;
    }
    // A notch scrolls as many pixels as the desktop's wheel lines of a list would.
    const int pixels = QApplication::wheelScrollLines() * 20;
    // With 3 wheel lines a notch of 1 takes 60 off the bar, and setValue stops at the ends of its
    // range. The signals stay on here, since this method does not write the offsets itself.
    HScroll->setValue(HScroll->value() - horizontal * pixels);
    VScroll->setValue(VScroll->value() - vertical * pixels);
}

void frmMain::HScroll_Change() {
    // The offset is derived from the bar's value, and the readout is renewed because the same
    // pixel now lies over another place of the layout.
    session_.view.OffsetX = scrollOffset(HScroll->value(), session_.view);
    showReadout(editor_->viewChanged());
    Picture1->update();
}

void frmMain::VScroll_Change() {
    session_.view.OffsetY = scrollOffset(VScroll->value(), session_.view);
    showReadout(editor_->viewChanged());
    Picture1->update();
}

void frmMain::UpDownArea_UpClick() {
    // An ignored click puts the selector back on the current area.
    editor_->selectArea(UpDownArea->value());
    // Writes the value held in indicators_ into the selector, which is what takes an ignored click
    // back.
    refreshIndicators();
    Picture1->update();
}

void frmMain::UpDownArea_DownClick() {
    // The selector's value already holds the step, so both directions only need to read it.
    UpDownArea_UpClick();
}

void frmMain::UpDownMask_UpClick() {
    editor_->selectMask(UpDownMask->value());
    refreshIndicators();
}

void frmMain::UpDownMask_DownClick() {
    UpDownMask_UpClick();
}

void frmMain::UpDownMask_Change() {
    showColorButton();
}

// Called at every refresh of the indicators as well as on a change of the selector, as a colour
// can change while the mask number stays.
void frmMain::showColorButton() {
    // With a border of its own the button shows the plain colour, not the style's shading.
    const QString colour = QColor(maskButtonColor(documents_.layout(), UpDownMask->value())).name();
    const QString style =
        QStringLiteral("QToolButton { background-color: %1; border: 1px solid palette(dark); }")
            .arg(colour);
    // Compared first, since setting a style sheet makes the button restyle itself.
    if (cmdColor->styleSheet() != style)
        cmdColor->setStyleSheet(style);
}

bool frmMain::AddMaskNamed(const QString& name) {
    // The qualified name reaches the free function; without it the lookup would stop at this
    // member.
    const bool added = crosmel::AddMaskNamed(documents_.layout(), indicators_, name);
    // No undo takes the mask away again.
    if (added)
        documents_.history().changedWithoutEvent();
    refreshIndicators();
    return added;
}

// Copies indicators_ into the controls, so code that wants a control changed alters indicators_
// and then calls this. A value set only on a control is overwritten here.
void frmMain::refreshIndicators() {
    // Every command ends here: the layout's edits it made are told once.
    documents_.announceLayoutEdits();
    const Indicators& state = indicators_;
    // A name longer than its box shows its beginning.
    if (Area->text() != state.areaText) {
        // setText does not emit textEdited, so this does not come back as a typed name. An equal
        // text is left alone, which keeps the user's cursor in place while typing.
        Area->setText(state.areaText);
        Area->setCursorPosition(0);
    }
    Area->setEnabled(state.areaTextEnabled);
    UpDownArea->setMaximum(state.area.maximum);
    UpDownArea->setValue(state.area.value);
    UpDownArea->setEnabled(state.area.enabled);
    if (Mask->text() != state.maskText) {
        Mask->setText(state.maskText);
        Mask->setCursorPosition(0);
    }
    // The mask's name is only shown in this box, whatever the state says of the selector beside
    // it.
    Mask->setEnabled(false);
    UpDownMask->setMaximum(state.mask.maximum);
    UpDownMask->setValue(state.mask.value);
    UpDownMask->setEnabled(state.mask.enabled);
    // The mask's colour may have changed without the selector's value.
    showColorButton();
    showCurrents();
}

void frmMain::Picture1Paint() {
    editor_->paint();
    Picture1->update();
    showCanvasHint();
}

void frmMain::showCurrents() {
    panels_[QStringLiteral("Polygon status")]->setText(polygonStatusText(documents_.layout()));
    panels_[QStringLiteral("Edit")]->setText(
        editStatusText(documents_.ChangeCurData(), documents_.ChangeGraphData()));
    showCanvasHint();
    showHistoryEntries();
    showDocumentTitle();
}

void frmMain::showDocumentTitle() {
    // "nmos - Crosmel", with the toolkit's change mark after the name while either document
    // has changes that are not saved; a "[*]" of the name itself is doubled to show as it is.
    QString name = QFileInfo(documents_.SimFileName()).completeBaseName();
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    // The title with its placeholder is set before the modified flag, which Qt shows at that
    // place.
    setWindowTitle(name + QStringLiteral("[*] - ") + MainWindowCaption);
    setWindowModified(documents_.ChangeCurData() || documents_.ChangeGraphData());
}

void frmMain::showHistoryEntries() {
    const Stack& undo = documents_.history();
    const LayoutModel& layout = documents_.layout();
    // At the base event there is nothing to name, so the plain text stands in. Only the text of
    // the undo entry is set here, while the redo entry is also enabled or disabled.
    mnuUndo->setText(atBaseEvent(undo) ? Text(2000) : undoEntryText(undo, layout));
    const QString redo = redoEntryText(undo, layout);
    mnuRedo->setText(redo);
    mnuRedo->setEnabled(undo.redoItem() != nullptr);
    QAction* button = toolbarButton(QStringLiteral("Redo"));
    // The toolbar button copies the menu entry's state, so the two cannot disagree after a
    // refresh.
    button->setEnabled(mnuRedo->isEnabled());
    button->setToolTip(redo);
}

void frmMain::showCanvasHint() {
    const QString hint = crosmel::canvasHint(*editor_, Picture1->keyCursorShown()) + liveCutHint();
    // This runs after every key and refresh, so the texts are set only when they differ.
    if (canvasHint->text() != hint) {
        canvasHint->setText(hint);
        canvasHint->setToolTip(hint);
    }
    // A screen reader tells where the crosshair is and what the next key there does.
    const QString described =
        Picture1->keyCursorShown() ? editor_->keyCursorText() + QStringLiteral(". ") + hint : hint;
    if (Picture1->accessibleDescription() != described)
        Picture1->setAccessibleDescription(described);
}

void frmMain::ClearGraphicalData() {
    // The layout is renewed first, then the editor is told, and only then are the indicators read,
    // so that the controls show the emptied state.
    documents_.renewLayout();
    editor_->layoutEmptied();
    refreshIndicators();
    Picture1->update();
}

bool frmMain::UniqueNameForArea(const QString& name, int ignore) const {
    // An ignore of -1 passes through unchanged.
    return crosmel::UniqueNameForArea(documents_.layout(), name, entryIndex(ignore));
}

bool frmMain::UniqueNameForMask(const QString& name, int ignore) const {
    return crosmel::UniqueNameForMask(documents_.layout(), name, entryIndex(ignore));
}

} // namespace crosmel
