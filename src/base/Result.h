#pragma once

#include <QString>
#include <variant>

namespace crosmel {

// Why something could not be done, as a text for the user that names the file (or the input)
// and what is wrong with it.
struct Fault {
    QString text;

    bool operator==(const Fault&) const = default;
};

// The one shape of every reader and writer: the value, or the fault that stopped it.
template <class T> using Result = std::variant<T, Fault>;

// A result that carries no value: success or the fault.
using Outcome = Result<std::monostate>;

} // namespace crosmel
