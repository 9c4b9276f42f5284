#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <QByteArray>
#include <vector>

namespace crosmel {

// The contents of a GDSII file as far as a layout can use them, coordinates in database units.

struct GdsPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct GdsProperty {
    std::int16_t attribute = 0;
    QByteArray value;
};

enum class GdsShapeKind { Boundary, Box, Path, Text };

// A BOUNDARY, BOX, PATH or TEXT element. A boundary's and a box's points are as stored (the
// first repeated at the end); a path's are its centre line; a text has its one anchor point
// and holds no shape, only its layer and properties.
struct GdsShape {
    GdsShapeKind kind = GdsShapeKind::Boundary;
    std::int16_t layer = 0;
    std::int16_t datatype = 0;         // the data type, box type or text type
    std::pmr::vector<GdsPoint> points; // read from a file: in the library's point blocks
    // Paths only: the width (negative: not scaled with the reference), the end type and the
    // extensions of end type 4.
    std::int32_t width = 0;
    std::int16_t pathType = 0;
    std::int32_t beginExtension = 0;
    std::int32_t endExtension = 0;
    std::vector<GdsProperty> properties;
};

// How a placed cell is turned: mirrored about the x axis, then magnified, then rotated
// counter-clockwise by the angle in degrees, then moved to the reference point.
struct GdsPlacement {
    bool mirrored = false;
    double magnification = 1.0;
    double angle = 0.0;
};

// An SREF (one column, one row) or an AREF: instance (c, r) stands at origin + c * columnStep
// + r * rowStep.
struct GdsReference {
    int cell = 0; // index into GdsLibrary::cells
    GdsPlacement placement;
    GdsPoint origin;
    int columns = 1;
    int rows = 1;
    double columnStepX = 0.0;
    double columnStepY = 0.0;
    double rowStepX = 0.0;
    double rowStepY = 0.0;
};

struct GdsCell {
    QByteArray name;
    std::vector<GdsShape> shapes;
    std::vector<GdsReference> references;
};

struct GdsLibrary {
    // The points of the shapes a file holds, laid one after the other in a few large blocks
    // that go with the library, instead of a block for every shape. (Made before the cells,
    // it goes after them.)
    std::shared_ptr<std::pmr::monotonic_buffer_resource> pointBlocks =
        std::make_shared<std::pmr::monotonic_buffer_resource>();
    double nanometresPerUnit = 1.0; // the database unit
    std::vector<GdsCell> cells;
};

} // namespace crosmel
