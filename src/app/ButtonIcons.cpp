/*
 * Supplies button icons by looking a name up in one table and drawing the SVG picture found there.
 * buttonPicturePath turns the name into a resource path, and buttonIcon wraps that path in a
 * VectorIconEngine, which renders only when a size is asked for. programIcon uses the same engine
 * with a fixed path and no table entry. An unknown name gives an empty path and a null icon.
 */
#include "app/ButtonIcons.h"

#include <map>
#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace crosmel {

namespace {

// Draws one of the program's vector pictures at whatever size is asked for, so that it stays
// sharp at every scale; a disabled button gets the style's greyed version.
class VectorIconEngine final : public QIconEngine {
public:
    explicit VectorIconEngine(const QString& path) : path_(path), renderer_(path) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // rect is in logical units, so its size is scaled to device pixels: 16 by 16 at a ratio of
        // 2 is rendered at 32 by 32 and then drawn into the 16 by 16 rect.
        painter->drawPixmap(
            rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap picture(size);
        // A new pixmap starts with undefined content, which would show wherever the picture paints
        // nothing.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer_.render(&painter, QRectF(QPointF(0, 0), size));
        // Painting has to end before the pixmap is returned or handed to the style.
        painter.end();
        if (mode != QIcon::Disabled)
            return picture;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
    }

    // QSvgRenderer cannot be copied, so the clone loads the picture again from its path.
    QIconEngine* clone() const override { return new VectorIconEngine(path_); }

private:
    QString path_;
    QSvgRenderer renderer_;
};

struct Picture {
    const char* file;  // in the program's icon resources
    const char* theme; // the desktop theme's name for the same command, if it has one
};

// Several names can lead to one picture: ResizeArea and cmdResize both give resize-area. The table
// is built on the first call and then kept.
const std::map<QString, Picture>& pictures() {
    static const std::map<QString, Picture> table{
        {QStringLiteral("New"), {"new", "document-new"}},
        {QStringLiteral("Open"), {"open", "document-open"}},
        {QStringLiteral("Save"), {"save", "document-save"}},
        {QStringLiteral("Copy"), {"copy", nullptr}},
        {QStringLiteral("Paste"), {"paste", nullptr}},
        {QStringLiteral("Undo"), {"undo", nullptr}},
        {QStringLiteral("Redo"), {"redo", nullptr}},
        {QStringLiteral("AssignAreas"), {"assign-areas", nullptr}},
        {QStringLiteral("ResizeArea"), {"resize-area", nullptr}},
        {QStringLiteral("cmdResize"), {"resize-area", nullptr}},
        {QStringLiteral("Transposition"), {"transposition", nullptr}},
        {QStringLiteral("AddMask"), {"add-mask", nullptr}},
        {QStringLiteral("buttonAddMask"), {"add-mask", nullptr}},
        {QStringLiteral("DeleteMask"), {"delete-mask", nullptr}},
        {QStringLiteral("buttonDeleteMask"), {"delete-mask", nullptr}},
        {QStringLiteral("DeleteArea"), {"delete-area", nullptr}},
        {QStringLiteral("RenameMask"), {"rename-mask", nullptr}},
        {QStringLiteral("buttonRenameMask"), {"rename-mask", nullptr}},
        {QStringLiteral("RenameArea"), {"rename-area", nullptr}},
        {QStringLiteral("buttonRenameArea"), {"rename-area", nullptr}},
        {QStringLiteral("Color"), {"mask-color", nullptr}},
        {QStringLiteral("StartSimulation"), {"start-simulation", nullptr}},
    };
    return table;
}

} // namespace

QString buttonPicturePath(const QString& name) {
    const auto found = pictures().find(name);
    if (found == pictures().end())
        return {};
    return QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(found->second.file));
}

QIcon programIcon() {
    return QIcon(new VectorIconEngine(QStringLiteral(":/program/crosmel.svg")));
}

QIcon buttonIcon(const QString& name) {
    const QString path = buttonPicturePath(name);
    if (path.isEmpty())
        return {};
    // QIcon takes ownership of the engine.
    QIcon own(new VectorIconEngine(path));
    // at() cannot throw here, because a non-empty path means that the name is in the table.
    const char* theme = pictures().at(name).theme;
    return theme != nullptr ? QIcon::fromTheme(QString::fromLatin1(theme), own) : own;
}

} // namespace crosmel
