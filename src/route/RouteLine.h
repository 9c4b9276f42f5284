#pragma once

#include "route/RouteStep.h"

#include <QStringList>
#include <variant>

namespace crosmel {

// The line text of a step: the number, then the keyword and the operation's fields, each
// after one space. The field texts are copied unchanged.
QString BuildRouteLine(const RouteStep& step, int number);

enum class ReadError {
    UnknownOperation,
    UnknownType,
    UnknownPolarity,
    // The line ends before a field or a separating space that its operation needs.
    MissingField,
};

// The message that the Edit command shows for a line it cannot read.
QString readErrorText(ReadError error);

// Reads a line the way the step dialog is filled from it. Type letters are checked against
// the type items (letter and following space, as the step dialog lists them). The reading is
// strict about spacing where the writers always put one space: only SUBS and the titles of
// SUBS, OXID, DEPO, ETCH and MASK tolerate several.
std::variant<RouteStep, ReadError> ReadRouteLine(const QString& line, const QStringList& typeItems);

} // namespace crosmel
