#include "app/ProgramInfo.h"

#include "program/BuildSettings.h"

#include <QLinearGradient>
#include <QPainter>

namespace crosmel {

QString versionLine() {
    return QStringLiteral("Version %1.%2.%3")
        .arg(CROSMEL_VERSION_MAJOR)
        .arg(CROSMEL_VERSION_MINOR)
        .arg(CROSMEL_VERSION_REVISION);
}

QString programComments() {
    return QStringLiteral("Warning: For educational purpose only");
}

QString programCompanyName() {
    return QStringLiteral(CROSMEL_COMPANY_NAME);
}

QString programCopyright() {
    return QStringLiteral(CROSMEL_COPYRIGHT);
}

QPixmap programLogo(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Coordinates below are fractions of the size, so the drawing scales with it. Later shapes
    // cover earlier ones, so their order matters.
    const qreal w = width;
    const qreal h = height;
    // Substrate, oxide with an etched window, and a metal contact reaching down through it.
    painter.setPen(Qt::NoPen);
    QLinearGradient substrate(0, h * 0.55, 0, h);
    substrate.setColorAt(0, QColor(120, 120, 200));
    substrate.setColorAt(1, QColor(60, 60, 140));
    painter.setBrush(substrate);
    painter.drawRect(QRectF(0, h * 0.55, w, h * 0.45));
    painter.setBrush(QColor(220, 60, 60));
    painter.drawRect(QRectF(w * 0.3, h * 0.55, w * 0.4, h * 0.15));
    painter.setBrush(QColor(240, 220, 120));
    painter.drawRect(QRectF(0, h * 0.35, w * 0.3, h * 0.2));
    painter.drawRect(QRectF(w * 0.7, h * 0.35, w * 0.3, h * 0.2));
    painter.setBrush(QColor(170, 170, 170));
    // The contact is T-shaped: at 100 by 100 its bar spans x 20 to 80, overlapping the oxide's
    // upper edge, and its stem fills the gap from x 30 to 70 down to y 55.
    painter.drawPolygon(QPolygonF{{w * 0.2, h * 0.15},
                                  {w * 0.8, h * 0.15},
                                  {w * 0.8, h * 0.35},
                                  {w * 0.7, h * 0.35},
                                  {w * 0.7, h * 0.55},
                                  {w * 0.3, h * 0.55},
                                  {w * 0.3, h * 0.35},
                                  {w * 0.2, h * 0.35}});
    return pixmap;
}

} // namespace crosmel
