#pragma once

#include "layout/CutLine.h"
#include "simulation/ColumnComparison.h"
#include "simulation/RouteRun.h"

#include <QIODevice>

namespace crosmel {

// How the structure compares with a reference, as the JSON reports it.
struct StructureComparison {
    QString reference; // the reference file as named
    float tolerance = DefaultTolerance;
    ColumnComparison columns;
};

struct StructureJsonInput {
    QString route; // the route file as named
    float cutX = 0.0f;
    float cutY = 0.0f;
    float coefficient = 0.5f;
    const RouteRunReport* report = nullptr;
    const StepEngine* engine = nullptr;
    CutDirection direction = CutDirection::Horizontal;
    const StructureComparison* comparison = nullptr; // nothing when none was asked for
};

// Writes the simulated structure as JSON to the device (docs/json-format.md): its format
// number, the run's summary with the cut's direction and, where asked, the comparison with a
// reference, then the 600 columns from the cut's
// start, each with its layout x (its y for a vertical cut) and its layers from the bottom. Numbers
// are written in their shortest form that reads back as the same single-precision value. The text
// goes out in pieces of 64 KiB as it is made; false when the device did not take a piece.
bool writeStructureJson(const StructureJsonInput& input, QIODevice& device);

} // namespace crosmel
