#include "app/LiveCut.h"

#include "program/StringTable.h"

#include <algorithm>

namespace crosmel {

LiveResult runLiveCut(const LiveRequest& request) {
    LiveResult result{request.cut,
                      request.until,
                      request.layout->engine(request.cut, request.undergoCoefficient),
                      {}};
    const qsizetype lines = std::clamp<qsizetype>(request.until, 0, request.route.size());
    result.report =
        runRoute(result.engine, request.route.first(lines), true, missingMaskTableTexts());
    return result;
}

} // namespace crosmel
