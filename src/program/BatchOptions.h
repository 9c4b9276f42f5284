#pragma once

#include "base/Result.h"
#include "layout/CutLine.h"

#include <optional>
#include <QString>
#include <QStringList>

namespace crosmel {

// What the batch simulation is asked to do:
//   crosmel --simulate ROUTE --cut X,Y [--coefficient C] [--types FILE] [--json OUT]
//           [--png OUT] [--svg OUT] [--skip-missing-masks] [--vertical] [--until N]
struct BatchOptions {
    QString route;
    float cutX = 0.0f;
    float cutY = 0.0f;
    CutDirection direction = CutDirection::Horizontal;
    // The number of route lines to execute; nothing for all of them.
    std::optional<int> until;
    float coefficient = 0.5f;
    std::optional<QString> typesFile;
    std::optional<QString> jsonOut; // "-" for standard output
    std::optional<QString> pngOut;
    std::optional<QString> svgOut;
    bool skipMissingMasks = false;
};

// Asks for the usage alone.
inline const QString HelpOption = QStringLiteral("--help");

// True when the arguments (without the program name) hold any batch option or --help.
bool isBatchInvocation(const QStringList& arguments);

// The options, or what is wrong with the arguments.
Result<BatchOptions> parseBatchArguments(const QStringList& arguments);

QString batchUsage();

} // namespace crosmel
