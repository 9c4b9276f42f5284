#pragma once

#include "route/RouteStep.h"
#include "simulation/LayerRecord.h"

#include <optional>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace crosmel {

// A route line as the simulation reads it: the operation and the values of its fields.
struct StepLine {
    std::optional<StepOperation> operation; // nothing for a keyword that names no operation
    QString keyword;                        // as the line writes it, empty when it has none
    LayerRecord record;
    QString maskName; // MASK
    QString polarity; // MASK
    // The field that makes the structure grow (SUBS: depth, OXID and DEPO: thickness, DOPE:
    // delta) and its text as the line writes it; no field for the other steps.
    QString growthField;
    QString growthText;
};

// No column grows taller than this many units. Far above any real structure, it keeps every
// sum of thicknesses far from the largest float, so that every number stays finite.
inline constexpr double MaxStructureHeight = 1e30;

// Why a line cannot be executed: one of its fields is missing, is not a number, is a negative
// thickness or depth, (DOPE) makes the doped layer thinner than nothing, or would make the
// structure taller than the engine's numbers can hold.
struct StepError {
    enum class Problem { Missing, NotANumber, Negative, NegativeLayer, TooTall };
    QString keyword;
    QString field; // in words, e.g. "depth"
    Problem problem = Problem::Missing;
    QString text; // what the field holds
};

// Reads the text after the line's first blank with its runs of blanks folded to one blank.
// The first four characters are the keyword; the fields follow the fifth, each up to the next
// blank, the last one up to the end. A keyword that names no operation gives a line without
// an operation, which changes nothing.
using ReadStepLine = std::variant<StepLine, StepError>;
ReadStepLine readStepLine(const QString& line);
// Every line of a route read so: a route is read once and run as often as needed.
std::vector<ReadStepLine> readStepLines(const QStringList& route);

// The message for a line that was not executed; stepNumber counts the route's lines from 1.
QString stepErrorText(const StepError& error, int stepNumber);

} // namespace crosmel
