#pragma once

#include "base/Result.h"
#include "layout/CutLine.h"
#include "simulation/FramedPicture.h"
#include "simulation/StepEngine.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace crosmel {

// The title a picture gets when none is given: "nmos.sim, cut at 0,300", with " downwards"
// for a vertical cut; "cut at 0,300" for a route without a file.
QString defaultPictureTitle(const QString& routeFile, const CutLine& cut);

// The title of the frame of step k of an animation of steps steps: "TITLE, step k of steps",
// or "step k of steps" without a title.
QString stepTitle(const QString& title, int k, int steps);

// The structures after each step, from the one before the first step, as the frames of an
// animated PNG (frameMs milliseconds each): each with its legend and its step in the title
// (options.title, which must be set). Every frame has one size, the largest unless the options
// fix it, and the structure in each at one place: the legend takes the width of the widest.
// Refused, naming the output shownName, when the frames cannot be made or would be too large.
Result<QByteArray> stepAnimationBytes(const QString& shownName,
                                      const std::vector<SimColumns>& steps,
                                      const std::vector<MaterialType>& materials,
                                      PictureOptions options, int frameMs);

} // namespace crosmel
