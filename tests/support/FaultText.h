#pragma once

#include "base/Result.h"

#include <QString>

// The text of the fault a result holds, or an empty text when it holds its value; comparing it
// with an empty text shows the fault when a step that should succeed fails.
template <class T> QString FaultText(const crosmel::Result<T>& result) {
    const crosmel::Fault* fault = std::get_if<crosmel::Fault>(&result);
    return fault ? fault->text : QString();
}
