/*
 * Turns mouse clicks, mouse moves and keys on the canvas into changes of the current area's
 * outline. Left clicks start a polygon and add vertices, a right click closes it, and in resize
 * mode clicks and keys select and move vertices. An outline is a flat list of x and y values, and
 * a closed one ends with a copy of its first vertex. LastPointIndex, SelectedPoint and the mode
 * flags steer which path an input takes, while the layout, undo stack and indicators are shared by
 * reference and must be kept in step.
 */
#include "layout/PolygonEditor.h"

#include "layout/CanvasColors.h"
#include "layout/Geometry.h"
#include "layout/LayoutNames.h"
#include "layout/MaskCommands.h"
#include "layout/MaskIndicators.h"
#include "layout/Scaling.h"
#include "layout/StatusTexts.h"
#include "layout/UndergoCoefficient.h"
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
// The x of vertex n lies at index 2n, counted from 0, so 32764 / 2 + 1 gives 16383 vertices.
const QString VerticesFullMessage =
    QStringLiteral("An area can have at most %1 vertices. Close it with a right click.")
        .arg(MaxLastPointIndex / 2 + 1);

// Index of the x of the last vertex before a closed area's closing copy.
int lastVertexBeforeClosingCopy(const AreaRecord& area) {
    // A closed triangle has 8 values and upper bound 7, which gives 4, the x of its third vertex.
    // The floor of 0 covers records too short to hold a polygon.
    return std::max(area.upperBound() - 3, 0);
}

} // namespace

QString CoefficientAnswer(float coefficient) {
    return QLocale().toString(static_cast<double>(coefficient), 'g', 7);
}

std::optional<float> CoefficientFromAnswer(const std::optional<QString>& answer) {
    if (!answer)
        return std::nullopt;
    bool ok = false;
    const float value = QLocale().toFloat(answer->trimmed(), &ok);
    if (!ok || !IsUndergoCoefficient(value))
        return std::nullopt;
    return value;
}

// The editor keeps references only, so the objects passed in must outlive it. A picked point is
// handed over by writing to pickedX and pickedY.
PolygonEditor::PolygonEditor(LayoutModel& layout, Stack& undo, CanvasView& view,
                             Indicators& indicators, DrawingSurface& canvas, float& pickedX,
                             float& pickedY)
    : layout_(layout), undo_(undo), view_(view), indicators_(indicators), canvas_(canvas),
      pickedX_(pickedX), pickedY_(pickedY) {}

// A layout without areas still has CurrentArea 0, so the index is checked against the count before
// a record is given out. Callers have to handle the null result.
AreaRecord* PolygonEditor::currentArea() {
    if (layout_.CurrentArea < 0 || layout_.CurrentArea >= layout_.AreaCount ||
        layout_.CurrentArea >= MaxAreas)
        return nullptr;
    return &layout_.Areas[layout_.CurrentArea];
}

std::optional<QString> PolygonEditor::Picture1_MouseDown(int button, float x, float y) {
    // Cleared at each click, so the flag speaks of the latest click only.
    vertexRefused = false;
    canvas_.setPenMode(DrawingSurface::PenMode::Copy);
    const float lx = ToLayoutX(x, view_);
    const float ly = ToLayoutY(y, view_);
    // A command waiting for a point takes a left click as its point. The click then counts as
    // no button: in a resize mode it goes on to end the mode, otherwise it does nothing more.
    for (const bool waiting : {blnPickSimStart, blnPickPastePoint}) {
        if (waiting && !blnDrawingPolygon) {
            if (button == LeftButton) {
                pickedX_ = lx;
                pickedY_ = ly;
            }
            button = NoButton;
        }
    }
    if (blnResizingArea && !blnDrawingPolygon) {
        if (button == LeftButton) {
            resizeClick(lx, ly);
        } else {
            blnResizingArea = false;
            SelectedPoint = -1;
        }
        Picture1Paint();
        return std::nullopt;
    }
    if (button == LeftButton)
        return blnDrawingPolygon ? addVertex(lx, ly) : startArea(lx, ly);
    // Index 4 is the x of the third vertex, so a polygon with fewer than three cannot be closed.
    // LastPointIndex keeps its value after the closing, which is why a later right click can get
    // here without a drawing and just repaints.
    if (button == RightButton && LastPointIndex >= 4) {
        if (blnDrawingPolygon)
            closeArea();
        else
            Picture1Paint();
    }
    return std::nullopt;
}

std::optional<QString> PolygonEditor::startArea(float x, float y) {
    if (layout_.AreaCount >= MaxAreas)
        return AreasFullMessage;
    indicators_.area.enabled = false;
    indicators_.areaTextEnabled = true;
    indicators_.areaText.clear();
    // The selector's maximum is the last area's index, so raising it by one and selecting it
    // points at the new area.
    ++indicators_.area.maximum;
    indicators_.area.value = indicators_.area.maximum;
    layout_.GraphDataPresent = true;
    layout_.ChangeGraphData = true;
    LastPointIndex = 0;
    // Painted before the new area is counted, while its record may still hold the outline of a
    // deleted one.
    Picture1Paint();
    // The old count is the index of the first unused record. It must be read before the count goes
    // up.
    layout_.CurrentArea = layout_.AreaCount;
    ++layout_.AreaCount;
    // Both ends of the band start at the first vertex, so the first mouse move has only a band of
    // no length to erase.
    RubberX[0] = RubberX[1] = x;
    RubberY[0] = RubberY[1] = y;
    AreaRecord& area = layout_.Areas[layout_.CurrentArea];
    area.Points = {x, y};
    // Until its closing the area belongs to the mask it will get, not to whatever mask its
    // record held before.
    area.MaskIndex = HasCurrentMask(layout_) ? layout_.CurrentMask : NoMask;
    blnDrawingPolygon = true;
    undo_.Add(StartPolygonKey{layout_.CurrentArea, x, y});
    return std::nullopt;
}

std::optional<QString> PolygonEditor::addVertex(float x, float y) {
    AreaRecord* area = currentArea();
    if (area == nullptr || LastPointIndex < 0 || LastPointIndex + 1 > area->upperBound())
        return std::nullopt;
    // The last vertex allowed has its x at 32764. Closing then puts the copy at 32766 and 32767,
    // and 32767 is the largest index a signed 16-bit number can hold.
    if (LastPointIndex + 2 > MaxLastPointIndex)
        return VerticesFullMessage;
    std::vector<float>& p = area->Points;
    const float lastX = p[LastPointIndex];
    const float lastY = p[LastPointIndex + 1];
    // The new edge may not cross the open polygon; an edge with two vertices cannot.
    if (LastPointIndex != 2) {
        // Coordinates are rounded for the crossing test only; the vertex is stored with its
        // fractions.
        const auto r = [](float v) { return RoundToInt32(v); };
        // Each k is the start of an existing edge. With LastPointIndex 4 the edges starting at 0
        // and 2 are tested; with a single vertex the limit is -2 and nothing is.
        for (int k = 0; k <= LastPointIndex - 2; k += 2) {
            if (SegmentsCross(r(lastX), r(lastY), r(x), r(y), r(p[k]), r(p[k + 1]), r(p[k + 2]),
                              r(p[k + 3]))) {
                vertexRefused = true;
                return std::nullopt;
            }
        }
    }
    DrawLayoutLine(lastX, lastY, x, y, DrawingEdgeColor, view_, canvas_);
    LastPointIndex += 2;
    p.resize(LastPointIndex + 2);
    p[LastPointIndex] = x;
    p[LastPointIndex + 1] = y;
    // The band shrinks to the new vertex. Otherwise the next move would draw the band from the
    // previous vertex again.
    RubberX[0] = RubberX[1] = x;
    RubberY[0] = RubberY[1] = y;
    undo_.Add(AddPointKey{layout_.CurrentArea, x, y, lastX, lastY});
    return std::nullopt;
}

void PolygonEditor::closeArea() {
    AreaRecord* area = currentArea();
    if (area == nullptr || LastPointIndex + 1 > area->upperBound())
        return;
    canvas_.clear();
    // Must be off before the paint at the end, which passes this flag to the painter.
    blnDrawingPolygon = false;
    std::vector<float>& p = area->Points;
    // For a triangle LastPointIndex is 4, so the list grows to 8 values and the copy of the first
    // vertex goes to 6 and 7. LastPointIndex itself stays on the last real vertex.
    p.resize(LastPointIndex + 4);
    p[LastPointIndex + 2] = p[0];
    p[LastPointIndex + 3] = p[1];
    undo_.Add(ClosePolygonKey{layout_.CurrentArea, p[LastPointIndex], p[LastPointIndex + 1], p[0],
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
    // Assigned again because the mask may have been added just above or changed since the polygon
    // was started.
    area->MaskIndex = HasCurrentMask(layout_) ? layout_.CurrentMask : NoMask;
    // The text typed into the Area box during the drawing is the wish; the box then shows the name
    // really given, which may have a number added.
    area->Name = NameForClosedArea(layout_, indicators_.areaText, layout_.CurrentArea);
    indicators_.areaText = area->Name;
    Picture1Paint();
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
        // An offset of 1 in both directions gives 2 and hits; an offset of 2 in one direction
        // gives 4 and misses. The selected vertex is passed over, so a click close to it can move
        // it by a small amount.
        if (dx * dx + dy * dy <= HitRadiusSquared && i != SelectedPoint) {
            SelectedPoint = static_cast<std::int16_t>(i);
            hit = true;
        }
    }
    // A click that selects another vertex never moves anything; one that selects none becomes the
    // new place of the selected vertex.
    if (!hit && SelectedPoint != -1)
        moveSelectedVertex(x, y);
}

void PolygonEditor::moveSelectedVertex(float x, float y) {
    AreaRecord* area = currentArea();
    if (area == nullptr || SelectedPoint < 0 || SelectedPoint + 1 > area->upperBound())
        return;
    // The moves of a resize mode push no events of their own.
    layout_.ChangeGraphData = true;
    undo_.changedWithoutEvent();
    std::vector<float>& p = area->Points;
    if (SelectedPoint > 0) {
        p[SelectedPoint] = x;
        p[SelectedPoint + 1] = y;
        return;
    }
    // The first vertex carries the whole area with it, closing copy included.
    const int ub = area->upperBound();
    // The shift is worked out before the first vertex is overwritten, as the other vertices need
    // it.
    const float dx = x - p[0];
    const float dy = y - p[1];
    // With upper bound 7 this shifts the vertices at 2 and 4. The first vertex and its copy at 6
    // and 7 are set to the target directly, so they stay exactly equal.
    for (int i = 2; i <= ub - 3; i += 2) {
        p[i] += dx;
        p[i + 1] += dy;
    }
    p[0] = x;
    p[1] = y;
    p[ub - 1] = x;
    p[ub] = y;
}

QString PolygonEditor::Picture1_MouseMove(float x, float y) {
    const float lx = ToLayoutX(x, view_);
    const float ly = ToLayoutY(y, view_);
    AreaRecord* area = currentArea();
    // The busy flag keeps a call that arrives while a band is being drawn from drawing a second
    // one; it still gets its position text.
    if (blnDrawingPolygon && !blnRubberBusy && area != nullptr && LastPointIndex >= 0 &&
        LastPointIndex + 1 <= area->upperBound()) {
        blnRubberBusy = true;
        const float lastX = area->Points[LastPointIndex];
        const float lastY = area->Points[LastPointIndex + 1];
        // In Xor mode drawing the same line twice restores what was beneath, so the band can move
        // without a repaint. Copy mode is put back afterwards for the solid edges.
        canvas_.setPenMode(DrawingSurface::PenMode::Xor);
        DrawLayoutLine(lastX, lastY, lx, ly, RubberBandColor, view_, canvas_);
        // Drawn a second time, the previous band disappears.
        DrawLayoutLine(RubberX[0], RubberY[0], RubberX[1], RubberY[1], RubberBandColor, view_,
                       canvas_);
        // Remembers the band just drawn, because the next move must repeat exactly this line to
        // erase it.
        RubberX[1] = lx;
        RubberY[1] = ly;
        RubberX[0] = lastX;
        RubberY[0] = lastY;
        canvas_.setPenMode(DrawingSurface::PenMode::Copy);
        blnRubberBusy = false;
    }
    return PositionText(lx, ly);
}

KeyAction PolygonEditor::Picture1_KeyDown(int keyCode, int shift) {
    if (keyCode == KeyC && (shift & ShiftMask) != 0)
        return KeyAction::AskCoefficient;
    // Without Ctrl the arrow keys move the selected vertex; with Ctrl, in resize mode, they choose
    // another one. Keys that fit neither case cause no repaint.
    if ((shift & CtrlMask) == 0 && SelectedPoint != -1 && layout_.AreaCount > 0) {
        moveByKey(keyCode);
        Picture1Paint();
    } else if ((shift & CtrlMask) != 0 && blnResizingArea) {
        stepSelection(keyCode);
        Picture1Paint();
    }
    return KeyAction::None;
}

void PolygonEditor::moveByKey(int keyCode) {
    AreaRecord* area = currentArea();
    if (area == nullptr || SelectedPoint < 0 || SelectedPoint + 1 > area->upperBound())
        return;
    float x = area->Points[SelectedPoint];
    float y = area->Points[SelectedPoint + 1];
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
    // A step that would reach 0 or less is dropped: from x = 1 the left key would give 0, so the
    // vertex stays.
    if (x > 0.0f && y > 0.0f)
        moveSelectedVertex(x, y);
}

void PolygonEditor::stepSelection(int keyCode) {
    // With nothing selected, the first key pressed picks vertex 0 whatever its direction.
    if (SelectedPoint == -1) {
        SelectedPoint = 0;
        return;
    }
    const AreaRecord* area = currentArea();
    const int last = area != nullptr ? lastVertexBeforeClosingCopy(*area) : 0;
    // Worked out as an int and wrapped at both ends. In a triangle, where last is 4, stepping back
    // from 0 gives -2 and so 4, and stepping on from 4 gives 6 and so 0.
    int selected = SelectedPoint;
    if (keyCode == KeyLeft || keyCode == KeyUp) {
        selected -= 2;
        if (selected < 0)
            selected = last;
    } else if (keyCode == KeyRight || keyCode == KeyDown) {
        selected += 2;
        if (selected > last)
            selected = 0;
    }
    SelectedPoint = static_cast<std::int16_t>(selected);
}

QString PolygonEditor::ViewRefresh() {
    // The band's own start serves as the mouse position, so a band being drawn shrinks to its last
    // vertex. This comes before the paint, which wipes the strokes it leaves on the canvas.
    const QString readout =
        Picture1_MouseMove(ToCanvasX(RubberX[0], view_), ToCanvasY(RubberY[0], view_));
    const bool drawing = blnDrawingPolygon;
    // The painter gets the flag through paintState, so it is turned off for this one paint and
    // then restored.
    blnDrawingPolygon = false;
    Picture1Paint();
    blnDrawingPolygon = drawing;
    return readout;
}

void PolygonEditor::Picture1Paint() {
    ClearAndPaintLayout(layout_, paintState(), view_, canvas_);
}

void PolygonEditor::ClearGraphicalData() {
    undo_ = NewUndoStack();
    layout_.CurrentMask = 0;
    layout_.CurrentArea = 0;
    // The records are emptied while the counts still tell how many are in use; the counts are
    // zeroed after both loops.
    for (int i = 0; i < std::min<int>(layout_.AreaCount, MaxAreas); ++i) {
        AreaRecord& area = layout_.Areas[i];
        area.MaskIndex = 0;
        area.Name.clear();
        // One value gives upper bound 0, too short for any vertex, so the bounds checks in the
        // editing methods reject the record.
        area.Points = {0.0f};
    }
    for (int i = 0; i < std::min<int>(layout_.MaskCount, MaxMasks); ++i)
        layout_.Masks[i].Name.clear();
    layout_.MaskCount = 0;
    layout_.AreaCount = 0;
    LastPointIndex = 0;
    layout_.ChangeGraphData = false;
    layout_.GraphDataPresent = false;
    indicators_ = Indicators{};
    blnDrawingPolygon = false;
    // The area being resized is gone.
    blnResizingArea = false;
    SelectedPoint = -1;
    Picture1Paint();
    blnRubberBusy = false;
}

void PolygonEditor::LayoutLoaded() {
    LastPointIndex = 0;
    layout_.GraphDataPresent = layout_.AreaCount != 0;
    layout_.ChangeGraphData = false;
    layout_.CurrentArea = 0;
    layout_.CurrentMask = 0;
    const int lastArea = layout_.AreaCount - 1;
    // For a layout without areas the maximum is -1, so that startArea, which raises it by one,
    // gives the first area the value 0.
    indicators_.area = Selector{0, lastArea, lastArea > 0};
    indicators_.mask = Selector{0, layout_.MaskCount - 1, true};
    // Records above the counts may hold the names of deleted entries.
    indicators_.areaText = layout_.AreaCount > 0 ? layout_.Areas[0].Name : QString();
    indicators_.areaTextEnabled = false;
    indicators_.maskText = layout_.MaskCount > 0 ? layout_.Masks[0].Name : QString();
    blnDrawingPolygon = false;
    Picture1Paint();
    blnRubberBusy = false;
    undo_ = NewUndoStack();
}

DrawingState PolygonEditor::drawingState() const {
    return {blnDrawingPolygon, LastPointIndex};
}

// To be called before paintAfterRedo, which reads both fields to decide whether and how far to
// draw the open polygon.
void PolygonEditor::restoreDrawingState(const DrawingState& state) {
    blnDrawingPolygon = state.drawingPolygon;
    LastPointIndex = state.lastPointIndex;
}

void PolygonEditor::paintAfterRedo() {
    const bool drawing = blnDrawingPolygon;
    blnDrawingPolygon = false;
    Picture1Paint();
    blnDrawingPolygon = drawing;
    const AreaRecord* area = currentArea();
    if (!drawing || area == nullptr || LastPointIndex < 0 ||
        LastPointIndex + 1 > area->upperBound())
        return;
    const std::vector<float>& p = area->Points;
    // With LastPointIndex 4 this draws the edges starting at 0 and 2. No edge back to the first
    // vertex is drawn, as the polygon is still open.
    for (int k = 0; k + 3 <= LastPointIndex + 1; k += 2)
        DrawLayoutLine(p[k], p[k + 1], p[k + 2], p[k + 3], DrawingEdgeColor, view_, canvas_);
    RubberX[0] = RubberX[1] = p[LastPointIndex];
    RubberY[0] = RubberY[1] = p[LastPointIndex + 1];
}

bool PolygonEditor::SelectArea(int value) {
    // Refused in resize mode because SelectedPoint is an index into the current area's points and
    // would mean another vertex, or none, in a different area.
    if (layout_.AreaCount == 0 || blnResizingArea || value < 0 || value >= layout_.AreaCount)
        return false;
    layout_.CurrentArea = static_cast<std::int16_t>(value);
    indicators_.area.value = value;
    const AreaRecord& area = layout_.Areas[value];
    indicators_.areaText = area.Name;
    // An area without a valid mask leaves the current mask and the mask indicators as they were.
    if (layout_.MaskCount > 0 && area.MaskIndex >= 0 && area.MaskIndex < layout_.MaskCount) {
        layout_.CurrentMask = area.MaskIndex;
        indicators_.maskText = layout_.Masks[area.MaskIndex].Name;
        indicators_.mask.value = area.MaskIndex;
    }
    Picture1Paint();
    return true;
}

// Only the current mask changes: the current area keeps its own, and an area drawn next takes this
// one.
bool PolygonEditor::SelectMask(int value) {
    if (layout_.MaskCount == 0 || value < 0 || value >= layout_.MaskCount)
        return false;
    layout_.CurrentMask = static_cast<std::int16_t>(value);
    indicators_.mask.value = value;
    indicators_.maskText = layout_.Masks[value].Name;
    return true;
}

} // namespace crosmel
