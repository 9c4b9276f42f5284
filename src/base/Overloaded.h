#pragma once

namespace crosmel {

// A visitor made of lambdas, one per alternative: std::visit(Overloaded{...}, value). Without
// a fallback, an alternative that no lambda takes does not compile.
template <class... Cases> struct Overloaded : Cases... { using Cases::operator()...; };
// Spelled out for compilers that do not yet deduce the cases of an aggregate (clang 14).
template <class... Cases> Overloaded(Cases...) -> Overloaded<Cases...>;

} // namespace crosmel
