#pragma once

#include <QStringList>

namespace crosmel {

// Gives every line the number of its position + 1. A line's number is its run of leading
// digits; that run and the one character after it (normally the space) are replaced by the
// new number and one space, the rest of the line is kept. A line without a leading number
// gets the new number and a space in front of its whole text.
void RenumberRoute(QStringList& lines);

} // namespace crosmel
