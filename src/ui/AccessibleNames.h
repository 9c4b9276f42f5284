#pragma once

class QWidget;

namespace crosmel {

// A list under a caption is told to a screen reader by that caption: each list view of the
// window that is a label's buddy and has no name of its own takes the label's text.
void nameListsByTheirCaptions(QWidget& window);

} // namespace crosmel
