#pragma once

#include "route/RouteStep.h"

#include <optional>
#include <QString>
#include <QStringList>

namespace crosmel {

// The route as the route list holds it: the lines and the selected position, -1 for none.
struct RouteList {
    QStringList lines;
    int selected = -1;
};

bool operator==(const RouteList& a, const RouteList& b);

enum class RouteEditKind { Insert, Append, Edit, Delete };

// One edit of the route as the history keeps it: the whole route before and after, so that
// taking it back also takes back the renumbering it caused, whatever numbers the lines had.
struct RouteEdit {
    RouteEditKind kind = RouteEditKind::Insert;
    int line = 0; // the number of the line inserted, appended, edited or deleted
    RouteList before;
    RouteList after;
};

// Puts the step in front of the selected line, which moves down and stays selected. With no
// line selected the step goes after the last line and is selected. The route is renumbered.
RouteEdit insertStep(RouteList& route, const RouteStep& step);

// Adds the step after the last line, numbered to match, and selects it.
RouteEdit appendStep(RouteList& route, const RouteStep& step);

// Writes the step over the selected line, numbered by its position; nothing is renumbered.
// Nothing without a selected line.
std::optional<RouteEdit> replaceSelectedStep(RouteList& route, const RouteStep& step);

// Removes the selected line. The line that followed it is selected, or the new last line when
// it was the last one; the route is renumbered. Nothing without a selected line.
std::optional<RouteEdit> deleteSelectedStep(RouteList& route);

// What the edit did, for the Undo and Redo entries: "delete line 4".
QString routeEditText(const RouteEdit& edit);

} // namespace crosmel
