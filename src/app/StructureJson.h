#pragma once

#include "app/RouteRun.h"

#include <QByteArray>

namespace crosmel {

struct StructureJsonInput {
    QString route; // the route file as named
    float cutX = 0.0f;
    float cutY = 0.0f;
    float coefficient = 0.5f;
    const RouteRunReport* report = nullptr;
    const StepEngine* engine = nullptr;
};

// The simulated structure as JSON: the run's summary, then the 600 columns from the left, each
// with its layers from the bottom. Numbers are written in their shortest form that reads back
// as the same single-precision value.
QByteArray StructureJson(const StructureJsonInput& input);

} // namespace crosmel
