/*
 * Turns the state of the polygon editor into one line of status text. A refusal of the last input
 * is looked up first, and only when its text is empty do the editor's modes decide, through the
 * mouse or the keyboard wording. Both wordings test the modes in the same order, so they agree on
 * which mode wins when several hold. Nothing is kept between calls: a caller has to ask again
 * after the editor changes.
 */
#include "canvas/CanvasHints.h"

#include "canvas/PolygonEditor.h"

namespace crosmel {

namespace {

// Why the last click or key changed nothing; empty when it did not fail.
QString refusalText(ClickRefusal refusal) {
    switch (refusal) {
    case ClickRefusal::EdgeCrosses:
        return QStringLiteral(
            "Vertex refused: its edge would cross an edge of the area; click elsewhere");
    case ClickRefusal::VertexOutsidePlane:
        return QStringLiteral("Vertex refused: it lies outside the layout plane (0 to 10000)");
    case ClickRefusal::MoveOutsidePlane:
        return QStringLiteral("Move refused: a vertex would leave the layout plane (0 to 10000)");
    case ClickRefusal::PasteOutsidePlane:
        return QStringLiteral(
            "Paste refused: the copied areas would reach outside the layout plane (0 to 10000)");
    case ClickRefusal::None:
        // Leads to the empty string below, which canvasHint takes as no refusal.
        break;
    }
    return {};
}

// The order of the tests is the order of precedence: a waiting pick goes before resizing, and
// starting a new area is what remains when no mode holds.
QString nextClickText(const PolygonEditor& editor) {
    // While a polygon is drawn every click goes to it, also when a command waits.
    if (editor.drawingPolygon())
        return QStringLiteral(
            "Click to add a vertex; right-click closes the area (3 vertices or more)");
    if (editor.pickWaiting(PickWait::SimStart))
        return QStringLiteral("Click on the layout to pick the cut");
    if (editor.pickWaiting(PickWait::PastePoint))
        return QStringLiteral("Click where the copied areas go");
    if (editor.resizingArea())
        return QStringLiteral("Click a vertex, then where it goes (the first one moves the whole "
                              "area); right-click ends resizing");
    return QStringLiteral("Click to start a new area");
}

// The same for the keyboard cursor.
QString nextKeyText(const PolygonEditor& editor) {
    // Not added while resizing, where Ctrl+arrows choose a vertex and "Ctrl: 1 unit" would
    // contradict that.
    const QString arrows = QStringLiteral("; arrows move it (Shift: x10, Ctrl: 1 unit)");
    if (editor.drawingPolygon())
        return QStringLiteral(
            "Enter adds a vertex at the crosshair, Shift+Enter closes the area, Esc takes it back");
    if (editor.pickWaiting(PickWait::SimStart))
        return QStringLiteral("Enter picks the cut at the crosshair, Esc cancels") + arrows;
    if (editor.pickWaiting(PickWait::PastePoint))
        return QStringLiteral("Enter pastes at the crosshair, Esc cancels") + arrows;
    if (editor.resizingArea())
        return QStringLiteral("Enter selects a vertex at the crosshair or moves it there; "
                              "Ctrl+arrows choose one; Shift+Enter ends");
    return QStringLiteral("Enter starts an area at the crosshair") + arrows;
}

} // namespace

QString canvasHint(const PolygonEditor& editor, bool keyboard) {
    // Until the next click the reason stands in place of what clicks do.
    const QString refusal = refusalText(editor.refusal());
    // A refusal shows only through its text, so a new ClickRefusal value without a case above
    // would leave the ordinary hint standing.
    if (!refusal.isEmpty())
        return refusal;
    return keyboard ? nextKeyText(editor) : nextClickText(editor);
}

} // namespace crosmel
