#pragma once

#include <functional>

namespace crosmel {

// Runs work(first, end, part) for `parts` ranges (at most MaxParts) that split 0 .. count - 1
// in order, side by side on a few threads kept for it and the calling thread, each taking the
// next range left when it is free; returns when all are done. A failure to allocate in one of
// them is thrown again here once all are done.
void inParts(int parts, int count, const std::function<void(int first, int end, int part)>& work);

inline constexpr int MaxParts = 32;

// How many parts the 600 columns, or the areas of a large layout, are split into: a few for
// each thread.
int defaultParts();
// How many parts the columns of a route of this many lines are split into: one for a short
// route, which is done sooner on one thread than the others take to start.
int columnPartsFor(long long lines);

} // namespace crosmel
