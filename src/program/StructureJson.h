#pragma once

#include "simulation/RouteRun.h"

#include <QIODevice>

namespace crosmel {

struct StructureJsonInput {
    QString route; // the route file as named
    float cutX = 0.0f;
    float cutY = 0.0f;
    float coefficient = 0.5f;
    const RouteRunReport* report = nullptr;
    const StepEngine* engine = nullptr;
};

// Writes the simulated structure as JSON to the device: the run's summary, then the 600 columns
// from the left, each with its layers from the bottom. Numbers are written in their shortest
// form that reads back as the same single-precision value. The text goes out in pieces of
// 64 KiB as it is made; false when the device did not take a piece.
bool WriteStructureJson(const StructureJsonInput& input, QIODevice& device);

} // namespace crosmel
