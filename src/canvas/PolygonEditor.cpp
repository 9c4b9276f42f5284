/*
 * Turns mouse and key input on the canvas into edits of the layout's areas, and keeps the
 * indicators, the undo stack and the picture in step with them. Presses from mouse and keyboard
 * meet in one dispatcher, which works in layout units and starts, extends or closes a polygon, or
 * reshapes an area in the resize mode. Points is a flat array of x, y pairs. While a polygon is
 * open it ends with the vertex at lastPointIndex_; closing appends a copy of the first vertex.
 * Full paints show no areas while drawingPolygon_ is set, so several steps paint before setting it
 * or clear it for the paint.
 */
#include "canvas/PolygonEditor.h"

#include "canvas/CanvasColors.h"
#include "canvas/KeyCursor.h"
#include "canvas/MarkContrast.h"
#include "canvas/MaskIndicators.h"
#include "canvas/Scaling.h"
#include "layout/Geometry.h"
#include "layout/LayoutNames.h"
#include "layout/MaskCommands.h"
#include "layout/StatusTexts.h"
#include "layout/UndergoCoefficient.h"
#include "route/NumberValue.h"
#include "surface/CanvasInput.h"

#include <algorithm>
#include <QLocale>

namespace crosmel {

namespace {

// Vertices closer to a click than this (squared, in layout units) are hit in a resize mode.
constexpr float HitRadiusSquared = 3.0f;

const QString AreasFullMessage =
    QStringLiteral("The layout already holds %1 areas, as many as it can hold. Delete an area "
                   "before drawing a new one.")
        .arg(MaxAreas);
const QString VerticesFullMessage =
    QStringLiteral("An area can have at most %1 vertices. Close it with a right click.")
        .arg(MaxLastPointIndex / 2 + 1);

// Index of the x of the last vertex before a closed area's closing copy.
int lastVertexBeforeClosingCopy(const AreaRecord& area) {
    // A closed triangle holds eight floats, so its upper bound is 7 and the result 4, the x of the
    // third vertex. The floor of 0 keeps a shorter array from giving a negative index.
    return std::max(area.upperBound() - 3, 0);
}

} // namespace

QString coefficientAnswer(float coefficient) {
    QLocale format;
    // A group separator would read as a second decimal comma.
    format.setNumberOptions(format.numberOptions() | QLocale::OmitGroupSeparator);
    // Seven significant digits hide the tail a float shows once widened to double: 0.1f reads as
    // 0.1 and not as 0.100000001.
    return format.toString(static_cast<double>(coefficient), 'g', 7);
}

std::optional<float> coefficientFromAnswer(const std::optional<QString>& answer) {
    if (!answer)
        return std::nullopt;
    const std::optional<float> value = NumberValue(*answer);
    if (!value || !isUndergoCoefficient(*value))
        return std::nullopt;
    return value;
}

PolygonEditor::PolygonEditor(LayoutModel& layout, Stack& undo, CanvasView& view,
                             Indicators& indicators, DrawingSurface& canvas, float& pickedX,
                             float& pickedY)
    : layout_(layout), undo_(undo), view_(view), indicators_(indicators), canvas_(canvas),
      pickedX_(pickedX), pickedY_(pickedY) {}

// The returned pointer refers to the record inside the model, so writes through it change the
// layout directly. It is null when the current index names no area, and callers test for that
// before they touch the vertices.
AreaRecord* PolygonEditor::currentArea() {
    if (layout_.CurrentArea < 0 || layout_.CurrentArea >= layout_.AreaCount ||
        layout_.CurrentArea >= MaxAreas)
        return nullptr;
    return &layout_.Areas[layout_.CurrentArea];
}

std::optional<QString> PolygonEditor::mousePressed(int button, float x, float y) {
    // The pixels are converted here once; everything from pressedAt on expects layout units, which
    // the keyboard cursor already has.
    return pressedAt(button, ToLayoutX(x, view_), ToLayoutY(y, view_));
}

std::optional<QString> PolygonEditor::keyCursorPressed(int button) {
    const QPoint at = keyCursor();
    return pressedAt(button, static_cast<float>(at.x()), static_cast<float>(at.y()));
}

std::optional<QString> PolygonEditor::pressedAt(int button, float lx, float ly) {
    refusal_ = ClickRefusal::None;
    canvas_.setPenMode(DrawingSurface::PenMode::Copy);
    // A command waiting for a point takes a left click as its point. The click then counts as
    // no button: in a resize mode it goes on to end the mode, otherwise it does nothing more.
    for (const bool waiting : {pickSimStart_, pickPastePoint_}) {
        // The wait flag is not cleared by the click. It stays set until endPickWait, so a further
        // left click before that overwrites the picked point.
        if (waiting && !drawingPolygon_) {
            if (button == LeftButton) {
                pickedX_ = lx;
                pickedY_ = ly;
            }
            button = NoButton;
        }
    }
    if (resizingArea_ && !drawingPolygon_) {
        if (button == LeftButton) {
            resizeClick(lx, ly);
        } else {
            resizingArea_ = false;
            selectedPoint_ = -1;
        }
        paint();
        return std::nullopt;
    }
    if (button == LeftButton)
        return drawingPolygon_ ? addVertex(lx, ly) : startArea(lx, ly);
    // Index 4 is the x of the third vertex, so a polygon closes from a triangle on. Closing leaves
    // lastPointIndex_ as it was, which is why a later right click with nothing being drawn can
    // still get here and just repaints.
    if (button == RightButton && lastPointIndex_ >= 4) {
        if (drawingPolygon_)
            closeArea();
        else
            paint();
    }
    return std::nullopt;
}

std::optional<QString> PolygonEditor::startArea(float x, float y) {
    // Both refusals come before the first change, so a refused click leaves the model, the
    // indicators and the undo stack as they were.
    if (layout_.AreaCount >= MaxAreas)
        return AreasFullMessage;
    if (!onLayoutPlane(x, y)) {
        refusal_ = ClickRefusal::VertexOutsidePlane;
        return std::nullopt;
    }
    // While the polygon is open the area selector is locked and the name field can be edited;
    // closeArea reverses both and takes the name from that field.
    indicators_.area.enabled = false;
    indicators_.areaTextEnabled = true;
    indicators_.areaText.clear();
    ++indicators_.area.maximum;
    indicators_.area.value = indicators_.area.maximum;
    layout_.GraphDataPresent = true;
    lastPointIndex_ = 0;
    // This paint must come before AreaCount grows and drawingPolygon_ is set: it shows the
    // finished areas, without the new record's old contents, as the backdrop for the drawing.
    paint();
    layout_.CurrentArea = layout_.AreaCount;
    ++layout_.AreaCount;
    startRubberBandAt(x, y);
    AreaRecord& area = layout_.Areas[layout_.CurrentArea];
    area.Points = {x, y};
    // Until its closing the area belongs to the mask it will get, not to whatever mask its
    // record held before.
    area.MaskIndex = hasCurrentMask(layout_) ? layout_.CurrentMask : NoMask;
    drawingPolygon_ = true;
    undo_.Add(StartPolygonKey{layout_.CurrentArea, x, y});
    return std::nullopt;
}

std::optional<QString> PolygonEditor::addVertex(float x, float y) {
    AreaRecord* area = currentArea();
    if (area == nullptr || lastPointIndex_ < 0 || lastPointIndex_ + 1 > area->upperBound())
        return std::nullopt;
    // The limit leaves room for the closing copy: with the last vertex at 32764 and 32765, the
    // copy takes 32766 and 32767, the largest value of a signed 16-bit index.
    if (lastPointIndex_ + 2 > MaxLastPointIndex)
        return VerticesFullMessage;
    if (!onLayoutPlane(x, y)) {
        refusal_ = ClickRefusal::VertexOutsidePlane;
        return std::nullopt;
    }
    std::vector<float>& p = area->Points;
    // These are copies, not references, because the resize below may move the array and the undo
    // event still needs the old last vertex afterwards.
    const float lastX = p[lastPointIndex_];
    const float lastY = p[lastPointIndex_ + 1];
    // The new edge may not cross the open polygon; an edge with two vertices cannot.
    if (lastPointIndex_ != 2) {
        const auto r = [](float v) { return roundToInt32(v); };
        // Goes through the edges placed so far, up to the one that ends where the new edge starts:
        // with lastPointIndex_ 4, k takes 0 and 2. Coordinates are rounded for this test alone;
        // the vertex is stored unrounded.
        for (int k = 0; k <= lastPointIndex_ - 2; k += 2) {
            if (SegmentsCross(r(lastX), r(lastY), r(x), r(y), r(p[k]), r(p[k + 1]), r(p[k + 2]),
                              r(p[k + 3]))) {
                refusal_ = ClickRefusal::EdgeCrosses;
                return std::nullopt;
            }
        }
    }
    DrawLayoutLine(lastX, lastY, x, y, drawingEdgeColor(), view_, canvas_);
    lastPointIndex_ += 2;
    // Index and size move together, so the open polygon again holds exactly lastPointIndex_ + 2
    // floats, which the closing and the undo steps count on.
    p.resize(lastPointIndex_ + 2);
    p[lastPointIndex_] = x;
    p[lastPointIndex_ + 1] = y;
    startRubberBandAt(x, y);
    undo_.Add(AddPointKey{layout_.CurrentArea, x, y, lastX, lastY});
    return std::nullopt;
}

void PolygonEditor::closeArea() {
    AreaRecord* area = currentArea();
    if (area == nullptr || lastPointIndex_ + 1 > area->upperBound())
        return;
    canvas_.clear();
    drawingPolygon_ = false;
    std::vector<float>& p = area->Points;
    // Two more floats make room for the closing copy. For a triangle lastPointIndex_ is 4, the
    // size becomes 8 and the copy lands at 6 and 7.
    p.resize(lastPointIndex_ + 4);
    p[lastPointIndex_ + 2] = p[0];
    p[lastPointIndex_ + 3] = p[1];
    // The event records both ends of the closing edge, last vertex and then first, in the order
    // reopenArea takes them, along with the view at the time of closing.
    undo_.Add(ClosePolygonKey{layout_.CurrentArea, p[lastPointIndex_], p[lastPointIndex_ + 1], p[0],
                              p[1],
                              ViewSnapshot{view_.ViewScale, view_.OffsetX, view_.ViewWidth,
                                           view_.OffsetY, view_.ViewHeight}});
    indicators_.areaTextEnabled = false;
    indicators_.area.enabled = true;
    // The first area of a layout without masks gets a mask of its own, which stays when the
    // closing is undone.
    if (layout_.MaskCount == 0 &&
        AddMaskNamed(layout_, indicators_, QString::number(layout_.CurrentMask + 1)))
        undo_.changedWithoutEvent();
    // Set after the mask may have been added, so that the first area of a layout without masks
    // gets that new mask.
    area->MaskIndex = hasCurrentMask(layout_) ? layout_.CurrentMask : NoMask;
    area->Name = nameForClosedArea(layout_, indicators_.areaText, layout_.CurrentArea);
    indicators_.areaText = area->Name;
    paint();
}

void PolygonEditor::resizeClick(float x, float y) {
    AreaRecord* area = currentArea();
    if (area == nullptr)
        return;
    const std::vector<float>& p = area->Points;
    bool hit = false;
    // The closing copy is not a vertex of its own; the last hit in array order wins.
    for (int i = 0; i <= area->upperBound() - 2; i += 2) {
        const float dx = p[i] - x;
        const float dy = p[i + 1] - y;
        // A click one unit off in both x and y gives 2 and hits; two units off along one axis
        // gives 4 and misses. The vertex already selected does not count as a hit, so a click
        // close beside it moves it there.
        if (dx * dx + dy * dy <= HitRadiusSquared && i != selectedPoint_) {
            selectedPoint_ = static_cast<std::int16_t>(i);
            hit = true;
        }
    }
    if (!hit && selectedPoint_ != -1)
        moveSelectedVertex(x, y);
}

void PolygonEditor::moveSelectedVertex(float x, float y) {
    AreaRecord* area = currentArea();
    if (area == nullptr || selectedPoint_ < 0 || selectedPoint_ + 1 > area->upperBound())
        return;
    std::vector<float>& p = area->Points;
    const int ub = area->upperBound();
    // The first vertex carries the whole area with it, closing copy included.
    const float dx = x - p[0];
    const float dy = y - p[1];
    bool onPlane = onLayoutPlane(x, y);
    // The loop runs only when the first vertex is selected. It tests the shifted position of the
    // other vertices before anything is written, so a refused move leaves the shape whole.
    for (int i = 2; selectedPoint_ == 0 && i <= ub - 3; i += 2)
        onPlane = onPlane && onLayoutPlane(p[i] + dx, p[i + 1] + dy);
    if (!onPlane) {
        refusal_ = ClickRefusal::MoveOutsidePlane;
        return;
    }
    // The moves of a resize mode push no events of their own.
    undo_.changedWithoutEvent();
    // A vertex other than the first has no copy elsewhere in the array, so writing its own pair is
    // enough.
    if (selectedPoint_ > 0) {
        p[selectedPoint_] = x;
        p[selectedPoint_ + 1] = y;
        return;
    }
    // With the first vertex going from (10, 10) to (13, 8), dx is 3 and dy is -2, and a vertex at
    // (20, 20) goes to (23, 18).
    for (int i = 2; i <= ub - 3; i += 2) {
        p[i] += dx;
        p[i + 1] += dy;
    }
    // The first vertex and its closing copy are set to the target itself instead of being shifted,
    // so rounding cannot make them differ and the outline stays closed.
    p[0] = x;
    p[1] = y;
    p[ub - 1] = x;
    p[ub] = y;
}

QString PolygonEditor::mouseMoved(float x, float y) {
    // Kept in pixels so that viewChanged can work out which layout point lies under a resting
    // pointer once the view has changed.
    pointer_ = QPointF(x, y);
    const float lx = ToLayoutX(x, view_);
    const float ly = ToLayoutY(y, view_);
    keyCursor_ = snappedToPlane(lx, ly);
    moveRubberBand(lx, ly);
    return positionText(lx, ly);
}

void PolygonEditor::mouseLeft() {
    pointer_.reset();
}

void PolygonEditor::moveRubberBand(float lx, float ly) {
    const AreaRecord* area = currentArea();
    if (drawingPolygon_ && area != nullptr && lastPointIndex_ >= 0 &&
        lastPointIndex_ + 1 <= area->upperBound()) {
        // The start is read from the vertices on each call, so the band stays tied to the last
        // vertex placed; only the end comes from the caller.
        rubber_ =
            RubberBand{area->Points[lastPointIndex_], area->Points[lastPointIndex_ + 1], lx, ly};
    }
}

std::optional<RubberBand> PolygonEditor::shownRubberBand() const {
    if (!drawingPolygon_ || (rubber_.startX == rubber_.endX && rubber_.startY == rubber_.endY))
        return std::nullopt;
    return rubber_;
}

// Presses, the coefficient box and cancelling are only reported to the caller; moves of the
// cursor, the selection or a vertex are carried out here.
KeyAction PolygonEditor::keyPressed(int keyCode, int shift) {
    refusal_ = ClickRefusal::None;
    if (keyCode == KeyC && (shift & ShiftMask) != 0)
        return KeyAction::AskCoefficient;
    if (keyCode == KeyEnter || keyCode == KeySpace)
        return shift & ShiftMask ? KeyAction::RightClick : KeyAction::LeftClick;
    if (keyCode == KeyEscape)
        return KeyAction::Cancel;
    const bool arrow = keyCode >= KeyLeft && keyCode <= KeyDown;
    // A selected vertex keeps the arrows of the resize mode; elsewhere they move the cursor.
    if ((shift & CtrlMask) == 0 && selectedPoint_ != -1 && layout_.AreaCount > 0) {
        moveByKey(keyCode);
        keyCursorToSelection();
        paint();
    } else if ((shift & CtrlMask) != 0 && resizingArea_) {
        stepSelection(keyCode);
        keyCursorToSelection();
        paint();
    } else if (arrow) {
        moveKeyCursor(keyCode, shift);
    }
    // An arrow reports CursorMoved in all three branches, because the cursor follows a moved or
    // newly selected vertex too.
    return arrow ? KeyAction::CursorMoved : KeyAction::None;
}

QPoint PolygonEditor::keyCursor() const {
    return keyCursor_.value_or(viewCentre(view_));
}

QString PolygonEditor::keyCursorText() const {
    const QPoint at = keyCursor();
    return positionText(static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PolygonEditor::moveKeyCursor(int keyCode, int shift) {
    const int dx = keyCode == KeyLeft ? -1 : keyCode == KeyRight ? 1 : 0;
    const int dy = keyCode == KeyUp ? -1 : keyCode == KeyDown ? 1 : 0;
    keyCursor_ = movedKeyCursor(keyCursor(), dx, dy, keyCursorStep(view_, shift));
    // The band follows the keyboard cursor as it follows the mouse; outside a drawing this call
    // does nothing.
    moveRubberBand(static_cast<float>(keyCursor_->x()), static_cast<float>(keyCursor_->y()));
}

QRgb PolygonEditor::drawingEdgeColor() const {
    return markColorOn(DrawingEdgeColor, canvas_.background());
}

void PolygonEditor::rubberBandToKeyCursor() {
    const QPoint at = keyCursor();
    moveRubberBand(static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PolygonEditor::keyCursorToSelection() {
    const AreaRecord* area = currentArea();
    if (area == nullptr || selectedPoint_ < 0 || selectedPoint_ + 1 > area->upperBound())
        return;
    keyCursor_ = snappedToPlane(area->Points[selectedPoint_], area->Points[selectedPoint_ + 1]);
}

void PolygonEditor::moveByKey(int keyCode) {
    AreaRecord* area = currentArea();
    if (area == nullptr || selectedPoint_ < 0 || selectedPoint_ + 1 > area->upperBound())
        return;
    float x = area->Points[selectedPoint_];
    float y = area->Points[selectedPoint_ + 1];
    switch (keyCode) {
    case KeyLeft:
        x -= 1.0f;
        break;
    case KeyUp:
        y -= 1.0f;
        break;
    case KeyRight:
        x += 1.0f;
        break;
    case KeyDown:
        y += 1.0f;
        break;
    default:
        break;
    }
    // A step that would bring a coordinate to 0 or below is dropped without setting a refusal: a
    // vertex at x = 1 stays put on KeyLeft. Other limits are checked in moveSelectedVertex, which
    // does report them.
    if (x > 0.0f && y > 0.0f)
        moveSelectedVertex(x, y);
}

void PolygonEditor::stepSelection(int keyCode) {
    // With nothing selected, the first step just picks the first vertex and does not go on to a
    // neighbour.
    if (selectedPoint_ == -1) {
        selectedPoint_ = 0;
        return;
    }
    const AreaRecord* area = currentArea();
    // The selection wraps around at both ends. In a closed triangle last is 4: forward from 4
    // gives 6 and wraps to 0, back from 0 gives -2 and wraps to 4.
    const int last = area != nullptr ? lastVertexBeforeClosingCopy(*area) : 0;
    int selected = selectedPoint_;
    if (keyCode == KeyLeft || keyCode == KeyUp) {
        selected -= 2;
        if (selected < 0)
            selected = last;
    } else if (keyCode == KeyRight || keyCode == KeyDown) {
        selected += 2;
        if (selected > last)
            selected = 0;
    }
    selectedPoint_ = static_cast<std::int16_t>(selected);
}

QString PolygonEditor::viewChanged() {
    // The band collapses onto the last vertex; the next mouse move starts a fresh one.
    moveRubberBand(rubber_.startX, rubber_.startY);
    const bool drawing = drawingPolygon_;
    // The painter shows nothing while a polygon is being drawn, so the flag is cleared for this
    // one paint and then put back.
    drawingPolygon_ = false;
    paint();
    drawingPolygon_ = drawing;
    if (!pointer_)
        return {};
    return positionText(ToLayoutX(static_cast<float>(pointer_->x()), view_),
                        ToLayoutY(static_cast<float>(pointer_->y()), view_));
}

void PolygonEditor::paint() {
    clearAndPaintLayout(layout_, paintState(), view_, canvas_);
}

// Ends the drawing and the resize mode but leaves a waiting pick command alone. The indicators
// fall back to their defaults, so a caller with a layout to show must fill them afterwards.
void PolygonEditor::endModes() {
    lastPointIndex_ = 0;
    drawingPolygon_ = false;
    // The area being resized is gone.
    resizingArea_ = false;
    selectedPoint_ = -1;
    indicators_ = Indicators{};
}

void PolygonEditor::layoutEmptied() {
    endModes();
    paint();
}

void PolygonEditor::layoutLoaded() {
    endModes();
    // Comes before the counts are read, so the selectors below are built from the settled layout.
    settleLoadedLayout(layout_);
    const int lastArea = layout_.AreaCount - 1;
    // The maximum is the last index, not the count: three areas give 0 to 2 and a selector that
    // can be clicked, one area gives 0 to 0 and a locked one.
    indicators_.area = Selector{0, lastArea, lastArea > 0};
    indicators_.mask = Selector{0, layout_.MaskCount - 1, true};
    // Records above the counts may hold the names of deleted entries.
    indicators_.areaText = layout_.AreaCount > 0 ? layout_.Areas[0].Name : QString();
    indicators_.areaTextEnabled = false;
    indicators_.maskText = layout_.MaskCount > 0 ? layout_.Masks[0].Name : QString();
    paint();
}

DrawingState PolygonEditor::drawingState() const {
    return {drawingPolygon_, lastPointIndex_};
}

// Restores the two values without painting. paintAfterRedo reads them to decide whether to draw an
// open polygon, so they have to be in place before it runs.
void PolygonEditor::restoreDrawingState(const DrawingState& state) {
    drawingPolygon_ = state.drawingPolygon;
    lastPointIndex_ = state.lastPointIndex;
}

void PolygonEditor::paintAfterRedo() {
    const bool drawing = drawingPolygon_;
    drawingPolygon_ = false;
    paint();
    drawingPolygon_ = drawing;
    const AreaRecord* area = currentArea();
    if (!drawing || area == nullptr || lastPointIndex_ < 0 ||
        lastPointIndex_ + 1 > area->upperBound())
        return;
    const std::vector<float>& p = area->Points;
    const QRgb edge = drawingEdgeColor();
    // Draws the edges between placed vertices and no closing edge: with lastPointIndex_ 4, k takes
    // 0 and 2, which is two edges for three vertices.
    for (int k = 0; k + 3 <= lastPointIndex_ + 1; k += 2)
        DrawLayoutLine(p[k], p[k + 1], p[k + 2], p[k + 3], edge, view_, canvas_);
    startRubberBandAt(p[lastPointIndex_], p[lastPointIndex_ + 1]);
}

bool PolygonEditor::selectArea(int value) {
    // Refused in the resize mode because selectedPoint_ is an index into the current area's
    // vertices and would point into another area after a switch.
    if (layout_.AreaCount == 0 || resizingArea_ || value < 0 || value >= layout_.AreaCount)
        return false;
    layout_.CurrentArea = static_cast<std::int16_t>(value);
    indicators_.area.value = value;
    const AreaRecord& area = layout_.Areas[value];
    indicators_.areaText = area.Name;
    // The area's mask becomes current along with it. An area without a valid mask leaves the mask
    // selection as it was.
    if (layout_.MaskCount > 0 && area.MaskIndex >= 0 && area.MaskIndex < layout_.MaskCount) {
        layout_.CurrentMask = area.MaskIndex;
        indicators_.maskText = layout_.Masks[area.MaskIndex].Name;
        indicators_.mask.value = area.MaskIndex;
    }
    paint();
    return true;
}

void PolygonEditor::beginResize() {
    resizingArea_ = true;
    selectedPoint_ = -1;
}

void PolygonEditor::beginPickWait(PickWait wait) {
    (wait == PickWait::SimStart ? pickSimStart_ : pickPastePoint_) = true;
}

void PolygonEditor::endPickWait(PickWait wait) {
    (wait == PickWait::SimStart ? pickSimStart_ : pickPastePoint_) = false;
}

void PolygonEditor::startRubberBandAt(float x, float y) {
    rubber_ = RubberBand{x, y, x, y};
}

void PolygonEditor::takeBackVertex(float x, float y, float previousX, float previousY) {
    AreaRecord* area = currentArea();
    // At least two vertices are needed, so that the first one is still there after the last is
    // dropped; takeBackStart deals with the first.
    if (area == nullptr || area->Points.size() < 4)
        return;
    // The edge is erased by drawing over it in the background colour, which spares a full repaint.
    DrawLayoutLine(x, y, previousX, previousY, canvas_.background(), view_, canvas_);
    startRubberBandAt(previousX, previousY);
    area->Points.resize(area->Points.size() - 2);
    lastPointIndex_ = static_cast<std::int16_t>(lastPointIndex_ - 2);
}

void PolygonEditor::takeBackStart(float x, float y) {
    DrawLayoutPoint(x, y, canvas_.background(), view_, canvas_);
    if (AreaRecord* area = currentArea())
        area->Points = {0.0f};
    drawingPolygon_ = false;
}

void PolygonEditor::reopenArea(float lastX, float lastY, float firstX, float firstY) {
    AreaRecord* area = currentArea();
    if (area == nullptr)
        return;
    // Painted while the drawing flag is still clear, the reopened area is shown with the rest.
    paint();
    DrawLayoutLine(lastX, lastY, firstX, firstY, canvas_.background(), view_, canvas_);
    startRubberBandAt(lastX, lastY);
    // Worked out while the closing copy is still in the array, which the resize below then drops.
    // For a triangle the upper bound 7 gives index 4, and the array shrinks from 8 floats to 6.
    lastPointIndex_ = static_cast<std::int16_t>(area->upperBound() - 3);
    drawingPolygon_ = true;
    area->Points.resize(static_cast<std::size_t>(lastPointIndex_ + 2));
}

// Changes the current mask but not the MaskIndex of an existing area; a polygon closed afterwards
// takes the mask chosen here.
bool PolygonEditor::selectMask(int value) {
    if (layout_.MaskCount == 0 || value < 0 || value >= layout_.MaskCount)
        return false;
    layout_.CurrentMask = static_cast<std::int16_t>(value);
    indicators_.mask.value = value;
    indicators_.maskText = layout_.Masks[value].Name;
    return true;
}

} // namespace crosmel
