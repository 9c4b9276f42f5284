/*
 * Measures how far two colours stand apart and, when a mark is too close to its background, blends
 * it in small steps toward black or white until the ratio reaches MarkContrast.
 */
#include "canvas/MarkContrast.h"

#include <algorithm>
#include <cmath>

namespace crosmel {

namespace {

// Undoes the sRGB gamma of a 0 to 255 channel, because luminance weights add up on linear light.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb colour) {
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

} // namespace

double contrastRatio(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb markColorOn(QRgb mark, QRgb background) {
    if (contrastRatio(mark, background) >= MarkContrast)
        return mark;
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb toward =
        contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
    // The one of black and white that stands out more has at least 4.5:1, so the last step
    // always reaches the contrast.
    constexpr int Steps = 32;
    for (int step = 1;; ++step) {
        const auto mix = [step](int from, int to) {
            // Half of Steps is added before the integer division to round it: from 100 toward 255,
            // step 1 gives 100 + (155 + 16) / 32 = 105.
            return from + ((to - from) * step + Steps / 2) / Steps;
        };
        const QRgb mixed = qRgb(mix(qRed(mark), qRed(toward)), mix(qGreen(mark), qGreen(toward)),
                                mix(qBlue(mark), qBlue(toward)));
        if (step == Steps || contrastRatio(mixed, background) >= MarkContrast)
            return mixed;
    }
}

} // namespace crosmel
