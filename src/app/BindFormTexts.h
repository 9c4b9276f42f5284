#pragma once

class QWidget;

namespace crosmel {

// Puts the numbered texts on a window: its caption from its "tag" property, label captions
// from their tags, menu captions and toolbar tool tips from the numbers they hold, and for
// other controls the captions and tool tips whose leading number is above 0. An assignment
// that cannot be made (no number, no such text) is skipped.
void BindFormTexts(QWidget* window);

} // namespace crosmel
