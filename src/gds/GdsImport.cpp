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

// A mask as the shapes of its layer and data type name and colour it, and how many masks were
// found before it.
struct FoundMask {
    std::optional<QString> name;
    std::optional<std::int32_t> color;
    int found = 0;
};

// The masks found so far, sorted by layer and data type, with an open hash in front of the
// sorted map: the shapes of a large cell often change layer from one to the next, and a search
// of the map would then cost more than all else done for a shape.
class FoundMasks {
public:
    FoundMask& operator[](const LayerKey& key) {
        const std::uint32_t packed = packedKey(key);
        std::size_t slot = slotOf(packed);
        for (; slots_[slot].found != nullptr; slot = (slot + 1) & (slots_.size() - 1)) {
            if (slots_[slot].key == packed)
                return *slots_[slot].found;
        }
        FoundMask& found = sorted_[key];
        found.found = static_cast<int>(sorted_.size()) - 1;
        slots_[slot] = {packed, &found};
        // At most half full, so that a search soon meets an empty slot.
        if (2 * sorted_.size() > slots_.size())
            rehash();
        return found;
    }

    std::size_t size() const { return sorted_.size(); }
    std::map<LayerKey, FoundMask>& sorted() { return sorted_; }

private:
    struct Slot {
        std::uint32_t key = 0;
        FoundMask* found = nullptr; // none: the slot is empty
    };

    static std::uint32_t packedKey(const LayerKey& key) {
        return std::uint32_t(std::uint16_t(key.first)) << 16 | std::uint16_t(key.second);
    }
    std::size_t slotOf(std::uint32_t packed) const {
        return (packed * 2654435769u) >> (32 - bits_); // Fibonacci hashing
    }

    void rehash() {
        ++bits_;
        slots_.assign(std::size_t(1) << bits_, Slot{});
        for (auto& [key, found] : sorted_) {
            const std::uint32_t packed = packedKey(key);
            std::size_t slot = slotOf(packed);
            while (slots_[slot].found != nullptr)
                slot = (slot + 1) & (slots_.size() - 1);
            slots_[slot] = {packed, &found};
        }
    }

    std::map<LayerKey, FoundMask> sorted_;
    int bits_ = 4;
    std::vector<Slot> slots_ = std::vector<Slot>(std::size_t(1) << bits_);
};

const QString& givenName(const GdsLayout& layout, const GdsLayout::Area& area) {
    static const QString none;
    return area.name == 0 ? none : layout.names[area.name - 1];
}

} // namespace

Result<GdsLayout> gdsLayoutOf(GdsFlatCell flat, const QString& path, const LayerStyles& styles) {
    const std::vector<GdsFlatShape>& shapes = flat.shapes;
    GdsLayout layout;
    // One pass over the shapes finds the masks, sorted by layer and data type and named and
    // coloured by the first shape that does, and makes the areas, which meanwhile carry the
    // place at which their mask was found instead of its index. The file's names are those of
    // the areas; unnamed areas are numbered around those that are numbers. A name that cannot
    // be stored is told after what is wrong with the masks, as the masks come first.
    FoundMasks layers;
    std::vector<std::size_t> taken;
    std::optional<Fault> areaFault;
    layout.areas.reserve(shapes.size());
    for (const GdsFlatShape& shape : shapes) {
        const bool noMask = !shape.text && withoutMask(shape);
        const std::optional<QString> maskName = property(shape, GdsMaskNameAttribute);
        const FoundMask* mask = nullptr;
        if (!noMask && (!shape.text || maskName)) {
            FoundMask& found = layers[{shape.layer, shape.datatype}];
            if (!found.name)
                found.name = maskName;
            if (!found.color) {
                if (const auto color = property(shape, GdsMaskColorAttribute))
                    found.color = colorOfName(*color);
            }
            mask = &found;
        }
        if (shape.text)
            continue;
        GdsLayout::Area& area = layout.areas.emplace_back();
        area.first = shape.first;
        area.size = shape.size;
        area.maskIndex = mask ? static_cast<std::int16_t>(mask->found) : NoMask;
        // A path in several pieces gives its name to the first.
        const std::optional<QString> name =
            shape.laterPiece ? std::nullopt : property(shape, GdsAreaNameAttribute);
        if (!name) {
            // Its place gives its number, unless the file's names take numbers (below).
            area.number = static_cast<std::uint32_t>(layout.areas.size());
            continue;
        }
        if (areaFault)
            continue;
        Result<QString> letters = storableName(
            *name,
            QStringLiteral("an area on layer %1").arg(layerText({shape.layer, shape.datatype})),
            path);
        if (Fault* fault = std::get_if<Fault>(&letters)) {
            areaFault = std::move(*fault);
            continue;
        }
        QString& given = std::get<QString>(letters);
        if (const std::size_t number = numberNamed(given); number != 0)
            taken.push_back(number);
        layout.names.push_back(std::move(given));
        area.name = static_cast<std::uint32_t>(layout.names.size());
    }
    if (layers.size() > std::size_t(MaxMasks))
        return Fault{QStringLiteral("%1 cannot be imported: it holds %2 layers, more than the "
                                    "%3 masks a layout can hold.")
                         .arg(shownPath(path))
                         .arg(layers.size())
                         .arg(MaxMasks)};

    // The index of each mask by the place at which it was found.
    std::vector<std::int16_t> indexOfFound(layers.size());
    bool foundInOrder = true;
    for (auto& [key, found] : layers.sorted()) {
        const auto index = static_cast<std::int16_t>(layout.masks.size());
        indexOfFound[found.found] = index;
        foundInOrder &= found.found == index;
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
        mask.Color = found.color ? *found.color : LayerColors[index % std::size(LayerColors)];
        layout.masks.push_back(mask);
        layout.maskLayers.push_back(key);
    }
    if (areaFault)
        return *std::move(areaFault);
    // Files mostly bring their layers in ascending order, which leaves every index as found.
    if (!foundInOrder) {
        for (GdsLayout::Area& area : layout.areas) {
            if (area.maskIndex != NoMask)
                area.maskIndex = indexOfFound[area.maskIndex];
        }
    }
    // The areas keep their points where the flattening placed them.
    layout.points = std::move(flat.points);
    layout.bounds = flat.bounds;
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
        // At most one number beyond each area and each name the file gives.
        layout.areas[i].number = static_cast<std::uint32_t>(number);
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
    names.push_back(name);
    areas.push_back({static_cast<std::uint32_t>(points.size()),
                     static_cast<std::uint32_t>(polygon.size()), 0,
                     static_cast<std::uint32_t>(names.size()), maskIndex});
    points.insert(points.end(), polygon.begin(), polygon.end());
    extendBounds(bounds, polygon);
}

QString areaNameOf(const GdsLayout& layout, const GdsLayout::Area& area) {
    if (area.number == 0)
        return givenName(layout, area);
    // The digits made without the locale machinery of QString::number, which would take a
    // good part of the time of a large import.
    std::uint32_t number = area.number;
    int length = 1;
    for (std::uint32_t rest = number / 10; rest != 0; rest /= 10)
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
                                       areaNameOf(imported, from), from.maskIndex});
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
        if (auto refusal = topNameRefusal("the area name", givenName(imported, area)))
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
            out.area(area.maskIndex, givenName(imported, area), imported.pointsOf(area));
    }
    out.count(static_cast<std::int16_t>(imported.masks.size()));
    for (const MaskRecord& mask : imported.masks)
        out.mask(mask.Name, mask.Color);
    return out.finish();
}

} // namespace crosmel
