#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <QString>
#include <vector>

namespace crosmel {

// The six technological operations. The codes are what the simulation works with; the step
// dialog lists the operations in code order, so its list position is the code minus 1.
enum class StepOperation : std::int16_t {
    SUBS = 1,
    OXID = 2,
    DEPO = 3,
    ETCH = 4,
    DOPE = 5,
    MASK = 6,
};

inline constexpr std::array<StepOperation, 6> AllOperations{
    StepOperation::SUBS, StepOperation::OXID, StepOperation::DEPO,
    StepOperation::ETCH, StepOperation::DOPE, StepOperation::MASK};

// The four-letter upper-case keyword of an operation, as written in a route line.
QString operationKeyword(StepOperation operation);

// The operation of an exact keyword ("SUBS" ... "MASK"); nothing for any other text.
std::optional<StepOperation> operationOfKeyword(const QString& keyword);

// What one route line stands for. Every field is text exactly as written in the line; only
// the simulation turns the values into numbers.
struct RouteStep {
    QString Number;
    StepOperation Operation = StepOperation::SUBS;
    QString Title;
    QString TypeLetter;
    QString Impurity;
    QString Depth;
    QString Thickness;
    QString Peak;
    QString Delta;
    QString ExposureTitle;
    QString MaskName;
    QString Polarity;
};

using RouteField = QString RouteStep::*;

// The fields that follow the keyword of an operation, in line order.
const std::vector<RouteField>& fieldsOf(StepOperation operation);

} // namespace crosmel
