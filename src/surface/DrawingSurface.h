#pragma once

#include <memory>
#include <QImage>
#include <QRgb>

class QPainter;

namespace crosmel {

// A picture in pixels, origin top-left, y down, that keeps everything drawn on it. Lines are
// one pixel wide and not antialiased; float coordinates are rounded to the nearest pixel,
// halves to even. The copy pen paints its colour, the exclusive-or pen flips the bits of the
// colour in the pixels it covers, so drawing the same figure twice removes it again.
//
// Drawing calls share one painter that opens on the first call and closes before the image
// is read, so a batch of calls costs no more than painting straight into an image.
class DrawingSurface {
public:
    enum class PenMode { Copy, Xor };
    enum class FillStyle { Transparent, Solid };

    explicit DrawingSurface(int width = 0, int height = 0);
    ~DrawingSurface();
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // Keeps the picture at the top-left corner; new parts show the background.
    void resize(int width, int height);

    QRgb background() const { return background_; }
    void setBackground(QRgb colour) { background_ = colour; }
    // Erases the whole picture to the background colour.
    void clear();

    PenMode penMode() const { return penMode_; }
    void setPenMode(PenMode mode);
    // A solid fill paints the inside of circles, black unless another colour is given.
    void setFillStyle(FillStyle style, QRgb colour = qRgb(0, 0, 0)) {
        fillStyle_ = style;
        fillColour_ = colour;
    }

    void drawLine(float x1, float y1, float x2, float y2, QRgb colour);
    void drawPixel(float x, float y, QRgb colour);
    // An outline of the given radius in pixels around the centre.
    void drawCircle(float x, float y, float radius, QRgb colour);

    // The picture with everything drawn so far.
    const QImage& image();

private:
    QPainter& painter();
    void usePen(QRgb colour);
    void endPainting();

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    QRgb background_ = qRgb(240, 240, 240);
    QRgb penColour_ = 0;
    bool penSet_ = false;
    PenMode penMode_ = PenMode::Copy;
    FillStyle fillStyle_ = FillStyle::Transparent;
    QRgb fillColour_ = qRgb(0, 0, 0);
};

} // namespace crosmel
