#pragma once

class QLineEdit;

namespace crosmel {

// The box selects its whole text each time it gets the focus, also by a click, so that what is
// typed replaces the text instead of adding to it.
void selectAllOnFocus(QLineEdit* box);

} // namespace crosmel
