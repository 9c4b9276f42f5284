#pragma once

#include <QString>
#include <QStringView>

namespace crosmel {

// Text from outside the program (a name or a line from a file, an argument, a path) as a
// message shows it: every character that is not printable is written as an escape (\n, \r,
// \t, \xHH, \uHHHH or \U00HHHHHH), so that the text can neither break the message into lines
// nor steer a terminal. Printable text comes back unchanged.
QString shownText(QStringView text);

// A path as a message shows it: with the system's separators, escaped as above.
QString shownPath(const QString& path);

} // namespace crosmel
