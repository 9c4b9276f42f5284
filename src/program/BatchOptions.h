#pragma once

#include "base/Result.h"
#include "layout/CutLine.h"
#include "program/CommandLine.h"
#include "simulation/ColumnComparison.h"
#include "simulation/FramedPicture.h"

#include <optional>
#include <QString>
#include <QStringList>

namespace crosmel {

// What the batch simulation is asked to do (crosmel --simulate ROUTE --cut X,Y ...).
struct BatchOptions {
    QString route;
    // With a structure file as the reference, the cut may be left to the reference's.
    bool cutGiven = false;
    float cutX = 0.0f;
    float cutY = 0.0f;
    CutDirection direction = CutDirection::Horizontal;
    bool directionGiven = false; // --vertical
    // The number of route lines to execute; nothing for all of them.
    std::optional<int> until;
    float coefficient = 0.5f;
    std::optional<QString> typesFile;
    std::optional<QString> jsonOut; // "-" for standard output
    std::optional<QString> pngOut;
    std::optional<QString> svgOut;
    std::optional<QString> animateOut;
    int frameMs = 700;
    bool skipMissingMasks = false;
    // The route or structure file (.json) to compare with, and the tolerance of thicknesses.
    std::optional<QString> reference;
    float tolerance = DefaultTolerance;
    // What the pictures show besides the structure; its position along the cut is set once the
    // cut is made. Without --title a framed picture is titled with the route and the cut.
    PictureOptions picture;
    bool titleGiven = false;
};

// The cut and direction of a structure file where the command line left them open; a default
// title then names that cut.
void takeReferenceCut(BatchOptions& options, float x, float y, CutDirection direction);

// A cut as messages name it: "0,300 horizontal".
QString cutText(const CutLine& cut);

// True when the reference is a structure file written by --json rather than a route.
bool isStructureReference(const QString& reference);

// The options of a simulation command line, or what is wrong with their values.
Result<BatchOptions> batchOptions(const CommandLine& line);

// The same read from the arguments (without the program name).
Result<BatchOptions> parseBatchArguments(const QStringList& arguments);

} // namespace crosmel
