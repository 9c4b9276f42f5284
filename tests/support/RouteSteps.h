#pragma once

#include "route/RouteStep.h"

// An OXID step as the step dialog gives it; the route line ends with its thickness.
inline crosmel::RouteStep oxidation(const char* title, const char* thickness = "0.5") {
    crosmel::RouteStep step;
    step.Operation = crosmel::StepOperation::OXID;
    step.Title = QString::fromLatin1(title);
    step.Thickness = QString::fromLatin1(thickness);
    return step;
}
