#pragma once

namespace crosmel {

// A visitor made of lambdas, one per alternative: std::visit(Overloaded{...}, value). Without
// a fallback, an alternative that no lambda takes does not compile.
template <class... Cases> struct Overloaded : Cases... { using Cases::operator()...; };

} // namespace crosmel
