#include "route/RouteEditing.h"

#include "route/RenumberRoute.h"
#include "route/RouteLine.h"

namespace crosmel {

namespace {

bool hasSelection(const RouteList& route) {
    return route.selected >= 0 && route.selected < route.lines.size();
}

} // namespace

void InsertStep(RouteList& route, const RouteStep& step) {
    const bool append = !hasSelection(route);
    const int position = append ? static_cast<int>(route.lines.size()) : route.selected;
    route.lines.insert(position, BuildRouteLine(step, position + 1));
    route.selected = append ? position : position + 1;
    RenumberRoute(route.lines);
}

void ReplaceSelectedStep(RouteList& route, const RouteStep& step) {
    if (hasSelection(route))
        route.lines[route.selected] = BuildRouteLine(step, route.selected + 1);
}

void DeleteSelectedStep(RouteList& route) {
    if (!hasSelection(route))
        return;
    route.lines.removeAt(route.selected);
    if (route.selected >= route.lines.size())
        route.selected = static_cast<int>(route.lines.size()) - 1;
    RenumberRoute(route.lines);
}

} // namespace crosmel
