#pragma once

#include "base/Result.h"
#include "program/CommandLine.h"

#include <optional>
#include <QIODevice>
#include <QString>

namespace crosmel {

// What a conversion is asked to do. The options besides IN and OUT only shape an import.
struct ConvertOptions {
    QString from;
    QString to;
    bool fit = false;
    int unit = 1; // nanometres per layout unit
    std::optional<QString> cell;
    std::optional<QString> layersFile;
};

// The options of a --convert command line, or what is wrong with them.
Result<ConvertOptions> convertOptions(const CommandLine& line);

// Converts a layout file (.top) into a GDSII file (.gds, with its layer-properties file .lyp
// beside it) or a GDSII file (.gds, or .gds.gz) into a layout file, as a --convert IN OUT
// command line asks, the kinds told by the names' extensions, as Export GDSII and Import GDSII
// do: of several top cells the largest is taken unless --cell names one, --layers names and
// colours the masks, and a cell outside the layout plane is refused unless --fit moves it in.
// Notes and faults go to standardError. Returns the exit status (CommandLine.h).
int runConvert(const CommandLine& line, QIODevice& standardError);

} // namespace crosmel
