/*
 * Shows a cross-section picture in a widget of exactly its size, optionally under a band that
 * marks columns, and fills the material legend. The band's height, markRoom, enters the widget's
 * size, the painting and the mouse position alike, so the three must stay in agreement. After the
 * picture or the marks change, imageChanged resizes and repaints.
 */
#include "app/SimulationPicture.h"

#include "simulation/ComparisonPicture.h"

#include <algorithm>
#include <cstdint>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>

namespace crosmel {

namespace {

// The picture's own bytes, seen through its colour table.
QImage indexedView(const CrossSectionImage& picture) {
    // The constructor wraps the pixels without copying them, so the picture must outlive this
    // view. Rows are packed, one byte a pixel, hence the width as bytes per line.
    QImage image(picture.pixels.data(), picture.width, picture.height, picture.width,
                 QImage::Format_Indexed8);
    const CrossSectionColorTable& colors = crossSectionColors();
    image.setColorTable(QList<QRgb>(colors.begin(), colors.end()));
    return image;
}

} // namespace

QImage shownImage(const CrossSectionImage& picture) {
    // The conversion gives the image pixels of its own, so it stays valid after the picture is
    // gone.
    return indexedView(picture).convertToFormat(QImage::Format_RGB32);
}

SimulationPicture::SimulationPicture(const CrossSectionImage& picture,
                                     std::function<void(float, float)> mouseMoved, QWidget* parent)
    : QWidget(parent), picture_(picture), mouseMoved_(std::move(mouseMoved)) {
    setFixedSize(picture.width, picture.height);
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
}

void SimulationPicture::imageChanged() {
    setFixedSize(picture_.width, picture_.height + markRoom());
    update();
}

void SimulationPicture::setColumnMarks(std::optional<std::vector<int>> columns) {
    marks_ = std::move(columns);
    imageChanged();
}

// Only stores the span, without a repaint; set it before setColumnMarks or imageChanged so that
// the marks are drawn with it.
void SimulationPicture::setColumnSpread(int x, int width) {
    spreadX_ = x;
    spreadWidth_ = width;
}

int SimulationPicture::markRoom() const {
    // An empty list of marks still keeps the band; only nullopt removes it.
    return marks_ ? ComparisonBandHeight + 2 : 0;
}

void SimulationPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (marks_) {
        const QColor mark = QColor::fromRgb(ComparisonMarkColor);
        // Each mark over the pixels that show its column, at least one wide.
        const auto edge = [this](int column) {
            // Rounds up, in 64 bits so the product cannot overflow. With 1000 columns over 300
            // pixels, column 10 runs from edge 3 to 4; column 11 has both edges at 4 and is
            // widened to one pixel.
            return spreadX_ + static_cast<int>((static_cast<std::int64_t>(column) * spreadWidth_ +
                                                ColumnCount - 1) /
                                               ColumnCount);
        };
        for (const int column : *marks_)
            painter.fillRect(edge(column), 0, std::max(1, edge(column + 1) - edge(column)),
                             ComparisonBandHeight, mark);
    }
    painter.drawImage(0, markRoom(), indexedView(picture_));
    if (hasFocus()) {
        // Black and white dashes by turns, so that the frame shows over any material.
        const QRect frame = rect().adjusted(0, 0, -1, -1);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(frame);
        QPen light(Qt::white, 1);
        light.setDashPattern({4, 4});
        painter.setPen(light);
        painter.drawRect(frame);
    }
}

void SimulationPicture::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void SimulationPicture::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void SimulationPicture::mouseMoveEvent(QMouseEvent* event) {
    // Gives y from the picture's top, so it is negative over the band.
    mouseMoved_(static_cast<float>(event->position().x()),
                static_cast<float>(event->position().y()) - static_cast<float>(markRoom()));
}

// Expects a widget without a layout, as Qt allows just one. Row 0 holds the heading, so legend[0]
// sits in row 1 but is named LegendColor0.
void fillMaterialLegend(QWidget* widget, const std::vector<MaterialType>& legend) {
    widget->setAccessibleName(QStringLiteral("Material types"));
    auto* rows = new QGridLayout(widget);
    rows->setContentsMargins(0, 0, 0, 0);
    // Close rows: the whole legend fits beside a low picture.
    rows->setVerticalSpacing(1);
    rows->addWidget(new QLabel(QStringLiteral("Material types"), widget), 0, 0, 1, 3);
    for (std::size_t k = 0; k < legend.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        const auto label = [&](const char* name, int column) {
            auto* l = new QLabel(widget);
            l->setObjectName(QString::fromLatin1(name) + QString::number(row - 1));
            rows->addWidget(l, row, column);
            return l;
        };
        QPixmap swatch(12, 12);
        swatch.fill(PaletteColor(legend[k].ColorIndex));
        QLabel* colour = label("LegendColor", 0);
        colour->setPixmap(swatch);
        colour->setAccessibleName(paletteColorName(legend[k].ColorIndex));
        label("LegendLetter", 1)->setText(legend[k].Abbreviation);
        label("LegendDescription", 2)->setText(legend[k].Description);
    }
    rows->setColumnStretch(2, 1);
}

} // namespace crosmel
