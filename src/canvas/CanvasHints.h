#pragma once

#include <QString>

namespace crosmel {

class PolygonEditor;

// What the canvas will do with the next click, for the status bar; after a refused click or
// key, first why it was refused.
QString canvasHint(const PolygonEditor& editor);

} // namespace crosmel
