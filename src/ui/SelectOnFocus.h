#pragma once

class QLineEdit;
class QWidget;

namespace crosmel {

// The box selects its whole text each time the control gets the focus, also by a click, so
// that what is typed replaces the text instead of adding to it. The control is the box itself
// or the combo box whose text box it is (a combo box passes its focus on without an event of
// the box's own).
void selectAllOnFocus(QWidget* control, QLineEdit* box);

} // namespace crosmel
