/*
 * Bundles the documents with the editor, view, indicators and canvas that their commands need, so
 * that tests can edit, undo and redo through short calls. Clicks go through the polygon editor and
 * other edits through edit or documents, and they land in one shared history. undoTop() and
 * redoOnce() walk that history, and state() turns the result into text that two moments can be
 * compared by. The members refer to one another, so their order of declaration matters and an
 * object has to stay where it was built.
 */
#pragma once

#include "canvas/PolygonEditor.h"
#include "layout/AreaBuffer.h"
#include "layout/History.h"
#include "layout/TopFile.h"
#include "layout/UndoCommand.h"
#include "program/Documents.h"
#include "support/LayoutBuilder.h"
#include "surface/CanvasInput.h"

#include <memory>
#include <string>
#include <vector>

// The documents' history exercised without any window: the model's commands and the route
// edits of Documents push, Documents' undo takes back and its redo puts back, over three masks,
// five areas and a route of three lines.
struct HistoryDocument {
    // The layout is filled directly and the editor told afterwards, so it starts from the finished
    // layout. None of this setup leaves an event: undoing everything a test did ends here.
    HistoryDocument()
        : canvas(800, 800), editor(layout, undo, view, indicators, canvas, pickedX, pickedY) {
        LayoutBuilder(layout).fiveSquaresOnThreeMasks();
        editor.layoutLoaded();
        documents.openRoute(QStringLiteral("route.sim"),
                            {QStringLiteral("1 OXID A 1"), QStringLiteral("2 OXID B 1"),
                             QStringLiteral("3 OXID C 1")});
    }

    // Makes the area, and its mask, current as the area selector does.
    void selectArea(int area) { editor.selectArea(area); }
    void selectMask(int mask) { editor.selectMask(mask); }

    crosmel::UndoResult undoTop() { return documents.undo(editor, edit, undoView); }

    // Documents' redo is given just the edit, not the editor or the view. What it wants restored
    // in those two comes back in the result and is applied here, when present.
    crosmel::RedoResult redoOnce() {
        const crosmel::RedoResult result = documents.redo(edit);
        if (result.drawing)
            editor.restoreDrawingState(*result.drawing);
        if (result.view)
            view = result.view->view;
        return result;
    }

    void left(float x, float y) { editor.mousePressed(crosmel::LeftButton, x, y); }
    // The position is fixed because the tests use this click to close a polygon or end the resize
    // mode, not to place a point.
    void right() { editor.mousePressed(crosmel::RightButton, 1, 1); }

    // Replaces the whole layout by Import GDSII's step: one event that keeps both layouts.
    void importLayout(const crosmel::LayoutModel& imported) {
        crosmel::GdsLayout cell;
        // Copies by the counts, not by the size of the tables, as records above a count may be
        // left over from earlier edits.
        for (int i = 0; i < imported.MaskCount; ++i)
            cell.masks.push_back(imported.Masks[i]);
        for (int i = 0; i < imported.AreaCount; ++i) {
            const crosmel::AreaRecord& area = imported.Areas[i];
            cell.addArea(area.Name, area.MaskIndex,
                         std::vector<double>(area.Points.begin(), area.Points.end()));
        }
        documents.replaceLayout(cell, QStringLiteral("chip.gds"));
        // Comes after the replacement, so that the editor takes up the new layout and not the old
        // one.
        editor.layoutLoaded();
    }

    // The layout as its file holds it.
    std::string layoutFile() const {
        const crosmel::Result<QByteArray> bytes = crosmel::topFileBytes(layout);
        // std::get throws if the layout could not be turned into bytes, which fails the test at
        // once. Hex keeps the binary bytes printable in a failure message.
        return std::get<QByteArray>(bytes).toHex().toStdString();
    }

    // Everything an undo or redo may change, as comparable text.
    std::vector<std::string> state() const {
        // The order of the parts matters: withoutSelection() in the random test takes the route as
        // the second part and cuts it at its last " / ", where the selected line follows.
        std::vector<std::string> parts;
        parts.push_back(layoutFile());
        const crosmel::RouteList& route = documents.route();
        parts.push_back(route.lines.join(u'|').toStdString() + " / " +
                        std::to_string(route.selected));
        parts.push_back(QStringLiteral("area %1 of %2, mask %3 of %4, present %5, changed %6")
                            .arg(layout.CurrentArea)
                            .arg(layout.AreaCount)
                            .arg(layout.CurrentMask)
                            .arg(layout.MaskCount)
                            .arg(layout.GraphDataPresent)
                            .arg(documents.ChangeGraphData())
                            .toStdString());
        parts.push_back(QStringLiteral("%1 %2/%3 %4 | %5 %6/%7 %8")
                            .arg(indicators.areaText)
                            .arg(indicators.area.value)
                            .arg(indicators.area.maximum)
                            .arg(indicators.area.enabled)
                            .arg(indicators.maskText)
                            .arg(indicators.mask.value)
                            .arg(indicators.mask.maximum)
                            .arg(indicators.areaTextEnabled)
                            .toStdString());
        parts.push_back(std::to_string(editor.drawingPolygon()) + " " +
                        std::to_string(editor.lastPointIndex()));
        std::string copied;
        for (const std::int16_t b : buffer)
            copied += std::to_string(b) + " ";
        parts.push_back(copied);
        parts.push_back(std::to_string(view.ViewScale) + " " + std::to_string(view.OffsetX));
        return parts;
    }

    // Has to come first: layout, undo and buffer below are references into it, and edit, editor
    // and undoView are in turn built from those. Members are initialised in the order of
    // declaration, whatever the constructor's list says.
    crosmel::Documents documents;
    crosmel::LayoutModel& layout = documents.layout();
    crosmel::Stack& undo = documents.history();
    std::vector<std::int16_t>& buffer = documents.areaBuffer();
    crosmel::Indicators indicators;
    crosmel::LayoutEdit edit{layout, indicators, undo, buffer};
    crosmel::CanvasView view{0.0f, 0.0f, 800.0f, 800.0f, 1.0f};
    crosmel::DrawingSurface canvas;
    float pickedX = 0.0f;
    float pickedY = -1.0f;
    crosmel::PolygonEditor editor;
    // Gives undo a way to read the current view and to set its scale. Both functions capture this,
    // so they would still act on the original object if undoView were copied elsewhere.
    crosmel::UndoView undoView{view,
                               [this] {
                                   return crosmel::ViewState{view, {}, {}};
                               },
                               [this](float scale) { view.ViewScale = scale; }};
};
