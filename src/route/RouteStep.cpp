/*
 * Ties each route operation to its four-letter keyword and to the ordered step fields that its
 * line carries. BuildRouteLine and ReadRouteLine both go through these mappings, so a keyword
 * changed here changes what is written and what is recognised together.
 */
#include "route/RouteStep.h"

namespace crosmel {

QString operationKeyword(StepOperation operation) {
    switch (operation) {
    case StepOperation::SUBS:
        return QStringLiteral("SUBS");
    case StepOperation::OXID:
        return QStringLiteral("OXID");
    case StepOperation::DEPO:
        return QStringLiteral("DEPO");
    case StepOperation::ETCH:
        return QStringLiteral("ETCH");
    case StepOperation::DOPE:
        return QStringLiteral("DOPE");
    case StepOperation::MASK:
        return QStringLiteral("MASK");
    }
    return QString();
}

// Compares exactly, including case, so "subs" gives nullopt. Searching through operationKeyword
// saves keeping a second keyword table in step.
std::optional<StepOperation> operationOfKeyword(const QString& keyword) {
    for (const StepOperation operation : AllOperations) {
        if (operationKeyword(operation) == keyword)
            return operation;
    }
    return std::nullopt;
}

// The order in each list is the order in the line: DOPE writes type letter, peak, depth, then
// delta. readFields in RouteLine.cpp has this order written out separately, so the two must change
// together. The lists are static, which keeps the returned reference valid after the call.
const std::vector<RouteField>& fieldsOf(StepOperation operation) {
    using S = RouteStep;
    static const std::vector<RouteField> subs{&S::Title, &S::TypeLetter, &S::Impurity, &S::Depth};
    static const std::vector<RouteField> oxid{&S::Title, &S::Thickness};
    static const std::vector<RouteField> depo{&S::Title, &S::TypeLetter, &S::Thickness};
    static const std::vector<RouteField> etch{&S::Title, &S::Depth};
    static const std::vector<RouteField> dope{&S::TypeLetter, &S::Peak, &S::Depth, &S::Delta};
    static const std::vector<RouteField> mask{&S::Title, &S::ExposureTitle, &S::MaskName,
                                              &S::Polarity};
    switch (operation) {
    case StepOperation::SUBS:
        return subs;
    case StepOperation::OXID:
        return oxid;
    case StepOperation::DEPO:
        return depo;
    case StepOperation::ETCH:
        return etch;
    case StepOperation::DOPE:
        return dope;
    case StepOperation::MASK:
        return mask;
    }
    return subs;
}

} // namespace crosmel
