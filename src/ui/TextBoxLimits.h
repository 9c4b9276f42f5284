#pragma once

class QLineEdit;

namespace crosmel {

// Lets the box take only characters that the program's Latin-1 files can store, and at most
// maxLength of them (0 for no limit). A character it cannot take is refused as it is typed or
// pasted; text set by the program is not checked.
void limitTextBox(QLineEdit* box, int maxLength = 0);

} // namespace crosmel
