#include "gds/GdsImport.h"

#include "base/Latin1Text.h"
#include "base/ShownText.h"
#include "gds/GdsProperties.h"
#include "layout/TopFileWriter.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace crosmel {

namespace {

// Colours (0x00BBGGRR) of masks that the file does not colour, taken in turn.
constexpr std::int32_t LayerColors[] = {0x0000FF, 0x00C000, 0xFF0000, 0x0080FF,
                                        0xFF00FF, 0xC0C000, 0x004080, 0x800080};

std::optional<QString> propertyOf(const std::vector<GdsProperty>& properties,
                                  std::int16_t attribute) {
    for (const GdsProperty& p : properties) {
        if (p.attribute == attribute)
            return textOfForeignBytes(p.value);
    }
    return std::nullopt;
}

inline std::optional<QString> property(const GdsFlatShape& shape, std::int16_t attribute) {
    if (shape.properties == nullptr)
        return std::nullopt;
    return propertyOf(*shape.properties, attribute);
}

inline bool withoutMask(const GdsFlatShape& shape) {
    return shape.layer == GdsNoMaskLayer && shape.datatype == 0 &&
           property(shape, GdsAreaNameAttribute) && !property(shape, GdsMaskNameAttribute);
}

// The first character of the name that Latin-1 has no letters for.
QString firstWithoutLetters(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const qsizetype width = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString character = name.mid(i, width);
        if (!latin1Letters(character))
            return character;
        i += width - 1;
    }
    return {};
}

// The name in Latin-1 letters, or the refusal naming the file and what the name belongs to.
Result<QString> storableName(const QString& name, const QString& owner, const QString& path) {
    if (const std::optional<QString> letters = latin1Letters(name))
        return *letters;
    return Fault{
        QStringLiteral("%1 cannot be imported: %2 is named \"%3\", and Latin-1 has no "
                       "letter for \"%4\".")
            .arg(shownPath(path), owner, shownText(name), shownText(firstWithoutLetters(name)))};
}

// The number whose decimal digits, as an unnamed area's name writes them, make the name; 0 for
// any other name.
std::size_t numberNamed(const QString& name) {
    constexpr qsizetype MostDigits = 18; // far above any number an area is given
    if (name.isEmpty() || name.size() > MostDigits || name.front() == u'0')
        return 0;
    std::size_t number = 0;
    for (const QChar c : name) {
        if (c < u'0' || c > u'9')
            return 0;
        number = 10 * number + (c.unicode() - u'0');
    }
    return number;
}

QString layerText(const LayerKey& key) {
    return QStringLiteral("%1/%2").arg(key.first).arg(key.second);
}

} // namespace

Result<GdsLayout> gdsLayoutOf(GdsFlatCell flat, const QString& path, const LayerStyles& styles) {
    const std::vector<GdsFlatShape>& shapes = flat.shapes;
    // The masks, sorted by layer and data type, named and coloured by the first shape that does.
    struct Found {
        std::optional<QString> name;
        std::optional<std::int32_t> color;
        int index = 0;
    };
    std::map<LayerKey, Found> layers;
    // Shapes come in runs on one layer: the entry of the last layer looked up is kept at hand.
    LayerKey lastKey;
    Found* last = nullptr;
    const auto foundFor = [&](const GdsFlatShape& shape) -> Found& {
        const LayerKey key{shape.layer, shape.datatype};
        if (last == nullptr || key != lastKey) {
            last = &layers[key];
            lastKey = key;
        }
        return *last;
    };
    for (const GdsFlatShape& shape : shapes) {
        const std::optional<QString> name = property(shape, GdsMaskNameAttribute);
        if ((shape.text && !name) || (!shape.text && withoutMask(shape)))
            continue;
        Found& found = foundFor(shape);
        if (!found.name)
            found.name = name;
        if (!found.color) {
            if (const auto color = property(shape, GdsMaskColorAttribute))
                found.color = colorOfName(*color);
        }
    }
    if (layers.size() > std::size_t(MaxMasks))
        return Fault{QStringLiteral("%1 cannot be imported: it holds %2 layers, more than the "
                                    "%3 masks a layout can hold.")
                         .arg(shownPath(path))
                         .arg(layers.size())
                         .arg(MaxMasks)};

    GdsLayout layout;
    for (auto& [key, found] : layers) {
        found.index = static_cast<int>(layout.masks.size());
        // A layer file names and colours the layers it knows, over what the file says.
        const auto style = styles.find(key);
        if (style != styles.end() && style->second.name)
            found.name = style->second.name;
        if (style != styles.end() && style->second.color)
            found.color = style->second.color;
        MaskRecord mask;
        const Result<QString> name =
            storableName(found.name.value_or(QStringLiteral("L") + layerText(key)),
                         QStringLiteral("the mask of layer %1").arg(layerText(key)), path);
        if (const Fault* fault = std::get_if<Fault>(&name))
            return *fault;
        mask.Name = std::get<QString>(name);
        mask.Color = found.color ? *found.color : LayerColors[found.index % std::size(LayerColors)];
        layout.masks.push_back(mask);
        layout.maskLayers.push_back(key);
    }

    // Names the file gives; unnamed areas are numbered around those that are numbers.
    std::vector<std::size_t> taken;
    layout.areas.reserve(shapes.size());
    for (const GdsFlatShape& shape : shapes) {
        if (shape.text)
            continue;
        GdsLayout::Area& area = layout.areas.emplace_back();
        // A path in several pieces gives its name to the first.
        std::optional<QString> name =
            shape.laterPiece ? std::nullopt : property(shape, GdsAreaNameAttribute);
        if (name) {
            const Result<QString> letters = storableName(
                *name,
                QStringLiteral("an area on layer %1").arg(layerText({shape.layer, shape.datatype})),
                path);
            if (const Fault* fault = std::get_if<Fault>(&letters))
                return *fault;
            name = std::get<QString>(letters);
        }
        area.maskIndex =
            withoutMask(shape) ? NoMask : static_cast<std::int16_t>(foundFor(shape).index);
        area.first = shape.first;
        area.size = shape.size;
        if (name) {
            area.name = *std::move(name);
            if (const std::size_t number = numberNamed(area.name); number != 0)
                taken.push_back(number);
        } else {
            // Its place gives its number, unless the file's names take numbers (below).
            area.number = layout.areas.size();
        }
    }
    // The areas keep their points where the flattening placed them.
    layout.points = std::move(flat.points);
    // Unnamed areas are numbered as drawn areas are: from their position on, the first number
    // that no other area carries. The numbers given rise from area to area, so each search
    // starts above the last number given and only the file's names can be in its way; without
    // them, each number is the area's place.
    if (taken.empty())
        return layout;
    std::sort(taken.begin(), taken.end());
    auto nextTaken = taken.cbegin();
    std::size_t number = 0;
    for (std::size_t i = 0; i < layout.areas.size(); ++i) {
        if (layout.areas[i].number == 0)
            continue;
        number = std::max(number + 1, i + 1);
        for (;; ++number) {
            while (nextTaken != taken.cend() && *nextTaken < number)
                ++nextTaken;
            if (nextTaken == taken.cend() || *nextTaken != number)
                break;
        }
        layout.areas[i].number = number;
    }
    return layout;
}

bool namesNoLayer(const GdsLayout& layout) {
    for (std::size_t i = 0; i < layout.masks.size(); ++i) {
        if (layout.masks[i].Name != QStringLiteral("L") + layerText(layout.maskLayers[i]))
            return false;
    }
    return !layout.masks.empty();
}

GdsBounds boundsOf(const GdsLayout& layout) {
    GdsBounds bounds;
    for (const GdsLayout::Area& area : layout.areas) {
        const double* point = layout.points.data() + area.first;
        const double* end = point + (area.size & ~std::size_t(1));
        if (point == end)
            continue;
        if (bounds.empty)
            bounds = {false, point[0], point[1], point[0], point[1]};
        double left = bounds.left, top = bounds.top, right = bounds.right, bottom = bounds.bottom;
        for (; point != end; point += 2) {
            left = std::min(left, point[0]);
            right = std::max(right, point[0]);
            top = std::min(top, point[1]);
            bottom = std::max(bottom, point[1]);
        }
        bounds = {false, left, top, right, bottom};
    }
    return bounds;
}

bool insidePlane(const GdsBounds& bounds) {
    return bounds.empty || (bounds.left >= 0.0 && bounds.top >= 0.0 &&
                            bounds.right <= LayoutExtent && bounds.bottom <= LayoutExtent);
}

QString outsidePlaneText(const QString& path, const GdsBounds& bounds) {
    return QStringLiteral("%1 reaches outside the layout plane: its shapes lie from %2 to %3 in "
                          "x and from %4 to %5 in y (in nanometres), and the plane spans 0 to %6 "
                          "on both axes.")
        .arg(shownPath(path))
        .arg(bounds.left, 0, 'g', 12)
        .arg(bounds.right, 0, 'g', 12)
        .arg(bounds.top, 0, 'g', 12)
        .arg(bounds.bottom, 0, 'g', 12)
        .arg(LayoutExtent, 0, 'g', 12);
}

void GdsLayout::addArea(const QString& name, std::int16_t maskIndex,
                        std::span<const double> polygon) {
    areas.push_back({name, 0, maskIndex, points.size(), polygon.size()});
    points.insert(points.end(), polygon.begin(), polygon.end());
}

QString areaNameOf(const GdsLayout::Area& area) {
    if (area.number == 0)
        return area.name;
    // The digits made without the locale machinery of QString::number, which would take a
    // good part of the time of a large import.
    std::size_t number = area.number;
    int length = 1;
    for (std::size_t rest = number / 10; rest != 0; rest /= 10)
        ++length;
    QString digits(length, Qt::Uninitialized);
    QChar* out = digits.data() + length;
    do {
        *--out = QChar(static_cast<char16_t>(u'0' + number % 10));
        number /= 10;
    } while (number != 0);
    return digits;
}

void takeGdsLayout(const GdsLayout& imported, LayoutModel& layout) {
    for (std::size_t i = 0; i < imported.areas.size(); ++i) {
        const GdsLayout::Area& from = imported.areas[i];
        const std::span<const double> points = imported.pointsOf(from);
        layout.Areas.set(i, AreaRecord{std::vector<float>(points.begin(), points.end()),
                                       areaNameOf(from), from.maskIndex});
    }
    layout.AreaCount = static_cast<std::int16_t>(imported.areas.size());
    for (std::size_t i = 0; i < imported.masks.size(); ++i)
        layout.Masks[i] = imported.masks[i];
    layout.MaskCount = static_cast<std::int16_t>(imported.masks.size());
}

std::optional<QString> topFileRefusal(const GdsLayout& imported) {
    // A number's digits are always Latin-1; the file's names and the masks' have been made of
    // Latin-1 letters, but the writer's checks stay for any layout, as the model's writer has.
    for (const GdsLayout::Area& area : imported.areas) {
        if (area.number != 0)
            continue;
        if (auto refusal = topNameRefusal("the area name", area.name))
            return refusal;
    }
    for (const MaskRecord& mask : imported.masks) {
        if (auto refusal = topNameRefusal("the mask name", mask.Name))
            return refusal;
    }
    qsizetype floats = 0;
    for (const GdsLayout::Area& area : imported.areas)
        floats += static_cast<qsizetype>(area.size);
    return topFileSizeRefusal(topFileSize(static_cast<qsizetype>(imported.areas.size()), floats,
                                          static_cast<qsizetype>(imported.masks.size())));
}

bool writeTopFile(const GdsLayout& imported, QIODevice& device) {
    TopFileWriter out(device);
    out.count(static_cast<std::int16_t>(imported.areas.size()));
    for (const GdsLayout::Area& area : imported.areas) {
        if (area.number != 0)
            out.area(area.maskIndex, area.number, imported.pointsOf(area));
        else
            out.area(area.maskIndex, area.name, imported.pointsOf(area));
    }
    out.count(static_cast<std::int16_t>(imported.masks.size()));
    for (const MaskRecord& mask : imported.masks)
        out.mask(mask.Name, mask.Color);
    return out.finish();
}

} // namespace crosmel
