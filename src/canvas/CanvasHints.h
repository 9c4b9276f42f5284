#pragma once

#include <QString>

namespace crosmel {

class PolygonEditor;

// What the canvas will do with the next click, for the status bar; after a refused click or
// key, why it was refused. Each fits two lines of the status bar at the first-start size. With
// `keyboard`, while the keyboard cursor shows, it names the keys instead of the clicks.
QString canvasHint(const PolygonEditor& editor, bool keyboard);

} // namespace crosmel
