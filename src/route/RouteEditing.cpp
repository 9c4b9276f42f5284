/*
 * Applies edits to a route and returns a record of each, holding the whole route before and after.
 * Each edit copies the route into the record before touching it, changes lines and selection, and
 * copies it again last, so that the second copy includes any renumbering.
 */
#include "route/RouteEditing.h"

#include "route/RenumberRoute.h"
#include "route/RouteLine.h"

namespace crosmel {

namespace {

// A position past the last line counts as no selection, just as -1 does.
bool hasSelection(const RouteList& route) {
    return route.selected >= 0 && route.selected < route.lines.size();
}

} // namespace

bool operator==(const RouteList& a, const RouteList& b) {
    return a.lines == b.lines && a.selected == b.selected;
}

RouteEdit insertStep(RouteList& route, const RouteStep& step) {
    RouteEdit edit{RouteEditKind::Insert, 0, route, {}};
    const bool append = !hasSelection(route);
    const int position = append ? static_cast<int>(route.lines.size()) : route.selected;
    route.lines.insert(position, BuildRouteLine(step, position + 1));
    route.selected = append ? position : position + 1;
    RenumberRoute(route.lines);
    edit.line = position + 1;
    edit.after = route;
    return edit;
}

// The lines already there keep their numbers, even irregular ones, since only the new line is
// numbered.
RouteEdit appendStep(RouteList& route, const RouteStep& step) {
    RouteEdit edit{RouteEditKind::Append, static_cast<int>(route.lines.size()) + 1, route, {}};
    route.selected = static_cast<int>(route.lines.size());
    route.lines.append(BuildRouteLine(step, route.selected + 1));
    edit.after = route;
    return edit;
}

std::optional<RouteEdit> replaceSelectedStep(RouteList& route, const RouteStep& step) {
    if (!hasSelection(route))
        return std::nullopt;
    RouteEdit edit{RouteEditKind::Edit, route.selected + 1, route, {}};
    route.lines[route.selected] = BuildRouteLine(step, route.selected + 1);
    edit.after = route;
    return edit;
}

std::optional<RouteEdit> deleteSelectedStep(RouteList& route) {
    if (!hasSelection(route))
        return std::nullopt;
    RouteEdit edit{RouteEditKind::Delete, route.selected + 1, route, {}};
    route.lines.removeAt(route.selected);
    // Deleting index 4 of five lines leaves four and selects 3; deleting the only line gives -1,
    // which is no selection.
    if (route.selected >= route.lines.size())
        route.selected = static_cast<int>(route.lines.size()) - 1;
    RenumberRoute(route.lines);
    edit.after = route;
    return edit;
}

QString routeEditText(const RouteEdit& edit) {
    switch (edit.kind) {
    case RouteEditKind::Insert:
        return QStringLiteral("insert line %1").arg(edit.line);
    case RouteEditKind::Append:
        return QStringLiteral("append line %1").arg(edit.line);
    case RouteEditKind::Edit:
        return QStringLiteral("edit line %1").arg(edit.line);
    case RouteEditKind::Delete:
        return QStringLiteral("delete line %1").arg(edit.line);
    }
    return {};
}

} // namespace crosmel
