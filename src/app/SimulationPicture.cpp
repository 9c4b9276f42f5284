#include "app/SimulationPicture.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace crosmel {

SimulationPicture::SimulationPicture(const QImage& image,
                                     std::function<void(float, float)> mouseMoved, QWidget* parent)
    : QWidget(parent), image_(image), mouseMoved_(std::move(mouseMoved)) {
    setFixedSize(image.size());
    setMouseTracking(true);
}

void SimulationPicture::imageChanged() {
    setFixedSize(image_.size());
    update();
}

void SimulationPicture::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, image_);
}

void SimulationPicture::mouseMoveEvent(QMouseEvent* event) {
    mouseMoved_(static_cast<float>(event->position().x()),
                static_cast<float>(event->position().y()));
}

void FillMaterialLegend(QWidget* widget, const std::vector<MaterialType>& legend) {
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
