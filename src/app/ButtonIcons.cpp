#include "app/ButtonIcons.h"

#include <map>
#include <QPainter>
#include <QPixmap>

namespace crosmel {

namespace {

struct Glyph {
    const char* label;
    QColor colour;
};

const std::map<QString, Glyph>& glyphs() {
    static const std::map<QString, Glyph> table{
        {QStringLiteral("New"), {"N", QColor(40, 90, 160)}},
        {QStringLiteral("Open"), {"O", QColor(40, 90, 160)}},
        {QStringLiteral("Save"), {"S", QColor(40, 90, 160)}},
        {QStringLiteral("Copy"), {"Cp", QColor(0, 120, 90)}},
        {QStringLiteral("Paste"), {"Ps", QColor(0, 120, 90)}},
        {QStringLiteral("Undo"), {"\u21b6", QColor(120, 60, 0)}},
        {QStringLiteral("AssignAreas"), {"As", QColor(0, 120, 90)}},
        {QStringLiteral("ResizeArea"), {"Rz", QColor(0, 120, 90)}},
        {QStringLiteral("cmdResize"), {"Rz", QColor(0, 120, 90)}},
        {QStringLiteral("Transposition"), {"T", QColor(0, 120, 90)}},
        {QStringLiteral("AddMask"), {"+M", QColor(130, 30, 110)}},
        {QStringLiteral("buttonAddMask"), {"+M", QColor(130, 30, 110)}},
        {QStringLiteral("DeleteMask"), {"-M", QColor(130, 30, 110)}},
        {QStringLiteral("buttonDeleteMask"), {"-M", QColor(130, 30, 110)}},
        {QStringLiteral("DeleteArea"), {"-A", QColor(0, 120, 90)}},
        {QStringLiteral("RenameMask"), {"RM", QColor(130, 30, 110)}},
        {QStringLiteral("buttonRenameMask"), {"RM", QColor(130, 30, 110)}},
        {QStringLiteral("RenameArea"), {"RA", QColor(0, 120, 90)}},
        {QStringLiteral("buttonRenameArea"), {"RA", QColor(0, 120, 90)}},
        {QStringLiteral("Color"), {"\u25a0", QColor(200, 60, 40)}},
        {QStringLiteral("StartSimulation"), {"\u25b6", QColor(0, 130, 0)}},
    };
    return table;
}

} // namespace

QIcon ButtonIcon(const QString& name) {
    const auto found = glyphs().find(name);
    if (found == glyphs().end())
        return {};
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(found->second.colour.darker(130));
    painter.setBrush(found->second.colour.lighter(190));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(found->second.colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(found->second.label));
    return QIcon(pixmap);
}

} // namespace crosmel
