#pragma once

#include "route/RouteStep.h"

#include <cstdint>
#include <QByteArray>
#include <QString>
#include <vector>

// The example documents of examples/, as a student would make them: masks added by name and
// coloured, rectangles drawn with the polygon editor, route lines built from their fields.

struct ExampleArea {
    const char* name;
    float left, top, right, bottom; // layout units, y down
};

struct ExampleMask {
    const char* name;
    std::int32_t color; // 0x00BBGGRR
    std::vector<ExampleArea> areas;
};

struct ExampleDocument {
    const char* baseName; // file name in examples/ without extension
    std::vector<ExampleMask> masks;
    std::vector<crosmel::RouteStep> route;
    float cutX, cutY; // a cut through the middle of the device
};

const std::vector<ExampleDocument>& ExampleDocuments();

// The bytes of the example's layout file and route file, made by the program's own code.
QByteArray ExampleLayoutBytes(const ExampleDocument& example);
QByteArray ExampleRouteBytes(const ExampleDocument& example);
