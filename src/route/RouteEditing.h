#pragma once

#include "route/RouteStep.h"

#include <QStringList>

namespace crosmel {

// The route as the route list holds it: the lines and the selected position, -1 for none.
struct RouteList {
    QStringList lines;
    int selected = -1;
};

// Puts the step in front of the selected line, which moves down and stays selected. With no
// line selected the step goes after the last line and is selected. The route is renumbered.
void InsertStep(RouteList& route, const RouteStep& step);

// Writes the step over the selected line, numbered by its position; nothing is renumbered.
void ReplaceSelectedStep(RouteList& route, const RouteStep& step);

// Removes the selected line. The line that followed it is selected, or the new last line when
// it was the last one; the route is renumbered.
void DeleteSelectedStep(RouteList& route);

} // namespace crosmel
