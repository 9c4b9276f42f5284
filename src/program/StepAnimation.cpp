/*
 * Builds an animated PNG with one frame for each structure, keeping the structure at the same
 * place in every frame. It works in passes over the steps: the first finds the widest legend, the
 * second lays out each frame to find the largest depth labels and size, and the third lays out
 * again with these fixed and draws. Each pass writes its result into the options that the next one
 * reads, so their order cannot change.
 */
#include "program/StepAnimation.h"

#include "base/WholeFile.h"
#include "simulation/PictureFile.h"

#include <algorithm>
#include <QFileInfo>

namespace crosmel {

// Gives, for example, "noname.sim, cut at 12.5,3 downwards"; without a route file the title starts
// at "cut". Coordinates carry at most seven significant digits.
QString defaultPictureTitle(const QString& routeFile, const CutLine& cut) {
    const QString name = QFileInfo(routeFile).fileName();
    return QStringLiteral("%1cut at %2,%3%4")
        .arg(name.isEmpty() ? QString() : name + QStringLiteral(", "))
        .arg(QString::number(cut.x, 'g', 7))
        .arg(QString::number(cut.y, 'g', 7))
        .arg(cut.direction == CutDirection::Vertical ? QStringLiteral(" downwards") : QString());
}

QString stepTitle(const QString& title, int k, int steps) {
    const QString step = QStringLiteral("step %1 of %2").arg(k).arg(steps);
    return title.isEmpty() ? step : title + QStringLiteral(", ") + step;
}

Result<QByteArray> stepAnimationBytes(const QString& shownName,
                                      const std::vector<SimColumns>& steps,
                                      const std::vector<MaterialType>& materials,
                                      PictureOptions options, int frameMs) {
    options.legend = true;
    // The legend of every frame has the room of the widest, so that the columns of every frame
    // are spread alike.
    for (const SimColumns& step : steps)
        options.reservedLegendWidth =
            std::max(options.reservedLegendWidth, legendWidth(step, materials));
    const QString title = options.title.value_or(QString());
    // Captures options by reference, so the drawing pass sees the sizes set after the measuring
    // pass. Frames count from 0: 29 structures are titled "step 0 of 28" to "step 28 of 28".
    const auto frameOptions = [&](std::size_t k) {
        PictureOptions frame = options;
        frame.title = stepTitle(title, static_cast<int>(k), static_cast<int>(steps.size() - 1));
        return frame;
    };
    // The widest depth labels and the largest size of all frames, once the legends' width is
    // reserved; then every frame is drawn at that size, with its structure at one place.
    int width = 0;
    int height = 0;
    int depthLabels = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const Result<PictureLayout> layout = pictureLayout(steps[k], materials, frameOptions(k));
        if (const Fault* fault = std::get_if<Fault>(&layout))
            return saveFault(shownName, fault->text);
        const PictureLayout& placed = std::get<PictureLayout>(layout);
        // The part right of structureX is measured apart from the labels, as the two maxima may
        // come from different frames. Widths 640 and 650 with structureX 40 and 55 leave 600 and
        // 595, so with axes the common width is 55 + 600 = 655.
        width = std::max(width, placed.width - placed.structureX);
        height = std::max(height, placed.height);
        if (options.axes)
            depthLabels = std::max(depthLabels, placed.structureX);
    }
    options.reservedDepthLabelsWidth = depthLabels;
    // A width asked for in the options wins over the measured one.
    width = options.width.value_or(depthLabels + width);
    options.width = width;
    options.height = height;
    // The product is taken in double, as it could overflow an int. It limits all frames together:
    // 29 frames of 8000 by 5000 make 1.16e9 pixels and are refused.
    if (width > MaxPictureHeight || height > MaxPictureHeight ||
        static_cast<double>(width) * height * static_cast<double>(steps.size()) > 1e9)
        return saveFault(shownName, QStringLiteral("the animation would be %1 frames of %2 by %3 "
                                                   "pixels, too large; --height scales it down")
                                        .arg(steps.size())
                                        .arg(width)
                                        .arg(height));
    std::vector<CrossSectionImage> frames;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // The layouts of the measuring pass cannot be reused, since they were made before the
        // common size and label width were set.
        const Result<PictureLayout> layout = pictureLayout(steps[k], materials, frameOptions(k));
        if (const Fault* fault = std::get_if<Fault>(&layout))
            return saveFault(shownName, fault->text);
        frames.push_back(framedPicture(steps[k], materials, std::get<PictureLayout>(layout)));
    }
    return animatedPngBytes(frames, frameMs);
}

} // namespace crosmel
