/*
 * Reads layer-properties XML into styles keyed by layer and data type, and writes such XML from a
 * list of entries. Reading has two stages: the XML loop gathers the source, name and colour of
 * each entry as plain text, then a second loop interprets them, so the order of the elements
 * within an entry does not matter. A fault at either stage refuses the file, and no partial styles
 * are returned. Colours are held as 0x00BBGGRR, and colorName and colorOfName swap the bytes to
 * and from the order of the text.
 */
#include "gds/LayerProperties.h"

#include "base/ShownText.h"

#include <algorithm>
#include <QDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace crosmel {

namespace {

Fault layerFileFault(const QString& path, const QString& what) {
    return Fault{
        QStringLiteral("%1 is not a valid layer-properties file: %2.").arg(shownPath(path), what)};
}

// At most five digits are taken, which keeps toInt from overflowing; the range is tested
// afterwards. "00066" gives 66, while "40000", "-1" and the six digits of "000066" give nothing.
std::optional<std::int16_t> layerNumber(QStringView text) {
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int value = text.toInt();
    if (value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// Other makes the reader pass over the entry, Wrong makes it refuse the file, and only Layer comes
// with a key that has been set.
enum class SourceKind { Layer, Other, Wrong };

// "L/D" or "L/D@N" in key; other sources name layers in ways a GDSII file does not.
SourceKind readSource(QStringView text, LayerKey& key) {
    text = text.trimmed();
    // What follows "@" is dropped, so "66/20@1" and "66/20" name the same layer.
    if (const qsizetype at = text.indexOf(u'@'); at >= 0)
        text = text.left(at).trimmed();
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return SourceKind::Other;
    const QStringView layer = text.left(slash).trimmed();
    const QStringView datatype = text.mid(slash + 1).trimmed();
    const auto isNumber = [](QStringView part) {
        return !part.isEmpty() &&
               std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
    };
    if (!isNumber(layer) || !isNumber(datatype))
        return SourceKind::Other;
    const auto l = layerNumber(layer);
    const auto d = layerNumber(datatype);
    if (!l || !d)
        return SourceKind::Wrong;
    key = {*l, *d};
    return SourceKind::Layer;
}

// Design kits name their layers "NAME - L/D" or "NAME L/D"; the mask is named NAME, one word
// as a route's MASK line names it.
QString withoutSource(const QString& name, const LayerKey& key) {
    const QString source = QStringLiteral("%1/%2").arg(key.first).arg(key.second);
    // The longer suffix must be tried first: "poly - 66/20" also ends in " 66/20", and cutting
    // that would leave "poly -". A suffix is cut only when something stands before it.
    for (const QString& suffix : {QStringLiteral(" - ") + source, QStringLiteral(" ") + source}) {
        if (name.endsWith(suffix) && name.size() > suffix.size())
            return name.left(name.size() - suffix.size()).trimmed();
    }
    return name;
}

// The texts of one <properties> or <group-members> element, unchecked until the XML has been read
// to its end. An entry without a <source> has no slash in it and is passed over as Other.
struct Entry {
    QString source;
    std::optional<QString> name;
    std::optional<QString> color;
};

} // namespace

// Lower-case digits, red first: 0x00332211 gives "#112233".
QString colorName(std::int32_t color) {
    return QStringLiteral("#%1%2%3")
        .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(color >> 8 & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(color >> 16 & 0xFF, 2, 16, QLatin1Char('0'));
}

std::optional<std::int32_t> colorOfName(const QString& text) {
    if (text.size() != 7 || !text.startsWith(u'#'))
        return std::nullopt;
    const QString digits = text.mid(1);
    // The digits are tested one by one because toUInt alone would also take text such as a leading
    // "+".
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
        }))
        return std::nullopt;
    const uint rgb = digits.toUInt(nullptr, 16);
    // Red and blue change places and green stays: "#112233" is read as 0x112233 and returned as
    // 0x332211.
    return static_cast<std::int32_t>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF));
}

Result<LayerStyles> readLayerPropertiesBytes(const QByteArray& bytes, const QString& path) {
    QXmlStreamReader xml(bytes);
    std::vector<Entry> entries;
    // The entries being read, innermost last: groups nest entries in entries.
    std::vector<std::size_t> open;
    // The number of elements now open. Each start raises it, and each end lowers it, also an end
    // that readElementText consumes.
    int depth = 0;
    bool root = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // A document type can define entities that expand to far more text than the file holds, so
        // the file is refused as soon as one appears.
        if (token == QXmlStreamReader::DTD)
            return layerFileFault(path, QStringLiteral("it declares a document type"));
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            // Both element names push an entry when they start, so both must pop one when they
            // end; otherwise later texts would go to the wrong entry.
            if (!open.empty() && (xml.name() == u"properties" || xml.name() == u"group-members"))
                open.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++depth > LayerFileMaxDepth)
            return layerFileFault(
                path, QStringLiteral("its elements nest more than %1 deep").arg(LayerFileMaxDepth));
        // The name outlives the reading of the element's text.
        const QString name = xml.name().toString();
        if (depth == 1) {
            if (name != u"layer-properties")
                return layerFileFault(path, QStringLiteral("it does not begin with "
                                                           "<layer-properties>"));
            root = true;
            continue;
        }
        if (name == u"properties" || name == u"group-members") {
            if (entries.size() >= std::size_t(LayerFileMaxEntries))
                return layerFileFault(
                    path, QStringLiteral("it holds more than %1 entries").arg(LayerFileMaxEntries));
            open.push_back(entries.size());
            entries.emplace_back();
            continue;
        }
        // Skipping an unknown element does not skip its children: a <name> deeper inside one still
        // goes to the innermost open entry.
        if (open.empty() || (name != u"source" && name != u"name" && name != u"fill-color"))
            continue;
        // The reference holds because nothing is added to entries before its last use. If an
        // element is repeated within an entry, the later text replaces the earlier one.
        Entry& entry = entries[open.back()];
        // A child element inside one of these texts counts as an error, and the file is then
        // refused with its line number.
        const QString text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        --depth; // readElementText reads the end of the element
        if (xml.hasError())
            break;
        if (name == u"source")
            entry.source = text;
        else if (name == u"name")
            entry.name = text;
        else
            entry.color = text.trimmed();
    }
    if (xml.hasError())
        return layerFileFault(
            path, QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
    if (!root)
        return layerFileFault(path, QStringLiteral("it holds no <layer-properties>"));

    LayerStyles styles;
    // Entries stand in the order in which they began, so a group comes before its members.
    for (const Entry& entry : entries) {
        LayerKey key;
        const SourceKind kind = readSource(entry.source, key);
        if (kind == SourceKind::Wrong)
            return layerFileFault(path, QStringLiteral("the source \"%1\" names a layer outside "
                                                       "0 to 32767")
                                            .arg(shownText(entry.source)));
        LayerStyle style;
        // This check also covers entries whose source is passed over, so one malformed colour
        // refuses the file. An empty colour counts as none.
        if (entry.color && !entry.color->isEmpty()) {
            style.color = colorOfName(*entry.color);
            if (!style.color)
                return layerFileFault(path, QStringLiteral("the colour \"%1\" is not #rrggbb")
                                                .arg(shownText(*entry.color)));
        }
        if (entry.name && !entry.name->trimmed().isEmpty())
            style.name = withoutSource(entry.name->trimmed(), key);
        // emplace leaves a key that is already there alone, which is what makes the first entry
        // for a layer count.
        if (kind == SourceKind::Layer)
            styles.emplace(key, style);
    }
    return styles;
}

Result<LayerStyles> readLayerPropertiesFile(const QString& path) {
    const Result<QByteArray> bytes = readWholeFile(path, LayerFileSizeLimit);
    if (const Fault* fault = std::get_if<Fault>(&bytes))
        return *fault;
    return readLayerPropertiesBytes(std::get<QByteArray>(bytes), path);
}

QByteArray layerPropertiesBytes(const std::vector<LayerEntry>& entries) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("layer-properties"));
    for (const LayerEntry& entry : entries) {
        const QString color = colorName(entry.color);
        xml.writeStartElement(QStringLiteral("properties"));
        // Frame and fill get the same colour; readLayerPropertiesBytes takes only the fill colour
        // back.
        xml.writeTextElement(QStringLiteral("frame-color"), color);
        xml.writeTextElement(QStringLiteral("fill-color"), color);
        xml.writeTextElement(QStringLiteral("frame-brightness"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("fill-brightness"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("dither-pattern"), QStringLiteral("I5"));
        xml.writeTextElement(QStringLiteral("visible"), QStringLiteral("true"));
        xml.writeTextElement(QStringLiteral("transparent"), QStringLiteral("false"));
        xml.writeTextElement(QStringLiteral("width"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("name"), entry.name);
        // Key {3, 0} is written as "3/0@1", which readSource turns back into the same key.
        xml.writeTextElement(QStringLiteral("source"),
                             QStringLiteral("%1/%2@1").arg(entry.key.first).arg(entry.key.second));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace crosmel
