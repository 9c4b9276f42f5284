#include "app/LiveCut.h"

#include "app/StartUp.h"
#include "program/StringTable.h"

#include <algorithm>
#include <new>

namespace crosmel {

LiveResult runLiveCut(const LiveRequest& request) {
    LiveResult result{request.cut,
                      request.until,
                      request.layout->engine(request.cut, request.undergoCoefficient),
                      {},
                      {}};
    const qsizetype lines = std::clamp<qsizetype>(request.until, 0, request.route.size());
    try {
        result.report =
            runRoute(result.engine, request.route.first(lines), true, missingMaskTableTexts());
    } catch (const std::bad_alloc&) {
        // The structure built so far is given up for an empty one, which needs little memory.
        result.engine = request.layout->engine(request.cut, request.undergoCoefficient);
        result.report = {};
        result.fault = OutOfMemoryText;
    }
    return result;
}

} // namespace crosmel
