#include "app/SimulationPicture.h"

#include "simulation/ComparisonPicture.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace crosmel {

namespace {

// The picture's own bytes, seen through its colour table.
QImage indexedView(const CrossSectionImage& picture) {
    QImage image(picture.pixels.data(), picture.width, picture.height, picture.width,
                 QImage::Format_Indexed8);
    const CrossSectionColorTable& colors = crossSectionColors();
    image.setColorTable(QList<QRgb>(colors.begin(), colors.end()));
    return image;
}

} // namespace

QImage shownImage(const CrossSectionImage& picture) {
    return indexedView(picture).convertToFormat(QImage::Format_RGB32);
}

SimulationPicture::SimulationPicture(const CrossSectionImage& picture,
                                     std::function<void(float, float)> mouseMoved, QWidget* parent)
    : QWidget(parent), picture_(picture), mouseMoved_(std::move(mouseMoved)) {
    setFixedSize(picture.width, picture.height);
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

int SimulationPicture::markRoom() const {
    return marks_ ? ComparisonBandHeight + 2 : 0;
}

void SimulationPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (marks_) {
        const QColor mark = QColor::fromRgb(ComparisonMarkColor);
        for (const int column : *marks_)
            painter.fillRect(column, 0, 1, ComparisonBandHeight, mark);
    }
    painter.drawImage(0, markRoom(), indexedView(picture_));
}

void SimulationPicture::mouseMoveEvent(QMouseEvent* event) {
    mouseMoved_(static_cast<float>(event->position().x()),
                static_cast<float>(event->position().y()) - static_cast<float>(markRoom()));
}

void fillMaterialLegend(QWidget* widget, const std::vector<MaterialType>& legend) {
    auto* rows = new QGridLayout(widget);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(new QLabel(QStringLiteral("Material types"), widget), 0, 0, 1, 3);
    for (std::size_t k = 0; k < legend.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        const auto label = [&](const char* name, int column) {
            auto* l = new QLabel(widget);
            l->setObjectName(QString::fromLatin1(name) + QString::number(row - 1));
            rows->addWidget(l, row, column);
            return l;
        };
        QPixmap swatch(16, 16);
        swatch.fill(PaletteColor(legend[k].ColorIndex));
        label("LegendColor", 0)->setPixmap(swatch);
        label("LegendLetter", 1)->setText(legend[k].Abbreviation);
        label("LegendDescription", 2)->setText(legend[k].Description);
    }
    rows->setColumnStretch(2, 1);
}

} // namespace crosmel
