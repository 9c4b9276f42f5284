/*
 * Draws lines, points and circles into an RGB32 image through a painter that opens on first use
 * and stays open between calls. A drawing call checks and rounds its coordinates, then goes
 * through usePen, which fetches the painter and changes the pen only for a new colour. Code that
 * replaces, fills or hands out the image calls endPainting first, because an open painter still
 * works on the old picture. The next drawing call then opens a fresh painter, set up from
 * penMode_.
 */
#include "surface/DrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <QPainter>

namespace crosmel {

namespace {

// Coordinates up to this size are handed to the painter as they are; larger ones (a layout
// far outside the view, or broken values) are clipped first so that they cannot overflow.
constexpr float PlainLimit = 1 << 20;
// Clipped lines end this many pixels outside the picture, so that no end point shows.
constexpr double ClipMargin = 4.0;

int pixel(float value) {
    return static_cast<int>(std::lrint(value));
}

// NaN and infinity fail this comparison too, so a plain value is always finite and fits an int
// once rounded.
bool plain(float value) {
    return std::fabs(value) < PlainLimit;
}

// Cuts the segment to the rectangle (Liang-Barsky); false when nothing of it is inside.
bool clipToRect(double& x1, double& y1, double& x2, double& y2, double left, double top,
                double right, double bottom) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double t0 = 0.0;
    double t1 = 1.0;
    // Entry i describes one edge: the point at t is inside it while t * p[i] <= q[i]. With left =
    // -4, x1 = -1004 and x2 = 996, p[0] is -2000 and q[0] is -1000, so t = 0.5 and the kept part
    // starts at x = -4.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so there is no crossing to divide for; it is
        // either wholly outside or not limited by the edge.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p enters the rectangle across this edge and can only raise the start; a
        // positive one leaves it and can only lower the end.
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // The start is saved because x1 and y1 are overwritten before the end point is computed from
    // them.
    const double sx = x1;
    const double sy = y1;
    x1 = sx + t0 * dx;
    y1 = sy + t0 * dy;
    x2 = sx + t1 * dx;
    y2 = sy + t1 * dy;
    return true;
}

} // namespace

DrawingSurface::DrawingSurface(int width, int height)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32) {
    // A new QImage holds uninitialised pixels until it is filled.
    image_.fill(background_);
}

DrawingSurface::~DrawingSurface() {
    endPainting();
}

void DrawingSurface::resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == image_.width() && height == image_.height())
        return;
    // The painter points at image_, so it must end before that image is replaced below.
    endPainting();
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(background_);
    if (!image_.isNull() && !resized.isNull()) {
        QPainter copy(&resized);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
}

void DrawingSurface::clear() {
    endPainting();
    image_.fill(background_);
}

void DrawingSurface::setPenMode(PenMode mode) {
    if (mode == penMode_)
        return;
    // An open painter gets the mode at once; otherwise painter() applies it when it opens one.
    penMode_ = mode;
    if (painter_)
        painter_->setCompositionMode(mode == PenMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                          : QPainter::CompositionMode_Source);
}

void DrawingSurface::drawLine(float x1, float y1, float x2, float y2, QRgb colour) {
    if (image_.isNull())
        return;
    QLine line;
    if (plain(x1) && plain(y1) && plain(x2) && plain(y2)) {
        line = QLine(pixel(x1), pixel(y1), pixel(x2), pixel(y2));
    } else {
        double ax = x1, ay = y1, bx = x2, by = y2;
        if (!clipToRect(ax, ay, bx, by, -ClipMargin, -ClipMargin, image_.width() + ClipMargin,
                        image_.height() + ClipMargin))
            return;
        line = QLine(static_cast<int>(std::lrint(ax)), static_cast<int>(std::lrint(ay)),
                     static_cast<int>(std::lrint(bx)), static_cast<int>(std::lrint(by)));
    }
    usePen(colour);
    painter_->drawLine(line);
}

void DrawingSurface::drawPixel(float x, float y, QRgb colour) {
    if (!plain(x) || !plain(y))
        return;
    const QPoint point(pixel(x), pixel(y));
    // A null image has an empty rectangle, so this test also keeps a painter from being opened on
    // it.
    if (!image_.rect().contains(point))
        return;
    usePen(colour);
    painter_->drawPoint(point);
}

void DrawingSurface::drawCircle(float x, float y, float radius, QRgb colour) {
    if (!plain(x) || !plain(y) || !plain(radius) || image_.isNull())
        return;
    const QPoint centre(pixel(x), pixel(y));
    const int r = std::abs(pixel(radius));
    // Growing the picture by r and testing the centre tells whether the circle's bounding box
    // touches it: for a width of 100 and r = 10, centres from x = -10 to 109 pass.
    if (!image_.rect().adjusted(-r, -r, r, r).contains(centre))
        return;
    usePen(colour);
    // Set for every circle, since only the pen's colour is remembered between calls.
    painter_->setBrush(fillStyle_ == FillStyle::Solid ? QBrush(QColor(fillColour_))
                                                      : QBrush(Qt::NoBrush));
    painter_->drawEllipse(centre, r, r);
}

const QImage& DrawingSurface::image() {
    endPainting();
    return image_;
}

QPainter& DrawingSurface::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setCompositionMode(penMode_ == PenMode::Xor
                                         ? QPainter::RasterOp_SourceXorDestination
                                         : QPainter::CompositionMode_Source);
        // A new painter has Qt's default pen, so the remembered colour no longer describes it.
        penSet_ = false;
    }
    return *painter_;
}

void DrawingSurface::usePen(QRgb colour) {
    // This must come before the test of penSet_, because opening a painter resets that flag.
    QPainter& p = painter();
    if (penSet_ && colour == penColour_)
        return;
    QPen pen{QColor::fromRgb(colour)};
    pen.setWidth(1);
    p.setPen(pen);
    penColour_ = colour;
    penSet_ = true;
}

void DrawingSurface::endPainting() {
    if (!painter_)
        return;
    painter_->end();
    painter_.reset();
}

} // namespace crosmel
