/*
 * Checks reading and writing of layer-properties files, the XML that gives GDSII layers their
 * names and colours. Small documents are put together from entry and file, then read into a map
 * from layer and data type to a style whose name and colour may each be absent. Malformed
 * documents go straight to readLayerPropertiesBytes, since the read helper treats a fault as a
 * test failure. The last tests write entries and read them back, and load the example kit from
 * disk.
 */
#include "gds/LayerProperties.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

const QString Path = QStringLiteral("/work/kit.lyp");

// The arguments go in unescaped, so a test can place markup inside a name. The frame colour is
// there to be ignored: an entry with an empty fill colour must come back without a colour, not
// with #000000.
QByteArray entry(const char* source, const char* name, const char* color) {
    return QByteArray("<properties><frame-color>#000000</frame-color><fill-color>") + color +
           "</fill-color><name>" + name + "</name><source>" + source + "</source></properties>";
}

QByteArray file(const QByteArray& entries) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<layer-properties>" + entries +
           "</layer-properties>\n";
}

LayerStyles read(const QByteArray& bytes) {
    const Result<LayerStyles> styles = readLayerPropertiesBytes(bytes, Path);
    if (const Fault* fault = std::get_if<Fault>(&styles)) {
        ADD_FAILURE() << fault->text.toStdString();
        // With no styles to return, a later look-up by at() throws, so the test cannot pass by
        // accident.
        return {};
    }
    return std::get<LayerStyles>(styles);
}

TEST(LayerProperties, EntriesNameAndColourTheirLayers) {
    // The colours are given as #rrggbb and expected with red in the lowest byte, so #00FF80
    // becomes 0x80FF00. Two of the last three names end in their own source, once after a dash and
    // once after a space, and lose it; "met2 - 1/0" names another layer and stays whole.
    const LayerStyles styles = read(
        file(entry("66/20@1", "poly", "#ff0000") + entry(" 65/20 ", "diff", "#00FF80") +
             entry("*/*@*", "all", "#123456") + entry("met1.drawing", "named", "#123456") +
             entry("66/20@1", "second poly", "#00ff00") +
             "<properties><source>68/20@1</source><name>met1</name></properties>" +
             "<properties><name>group</name><group-members>" + entry("67/44@1", "mcon", "#0000ff") +
             "</group-members></properties>" +
             "<properties><source>93/44@1</source><fill-color>#808080</fill-color></properties>" +
             entry("94/20", "M\xc3\xa9tal", "#010203") + entry("67/20@1", "li1.drawing - 67/20", "") +
        entry("68/5@1", "met1.label 68/5", "") + entry("69/20@1", "met2 - 1/0", "")));
    struct Case {
        LayerKey key;
        std::optional<QString> name;
        std::optional<std::int32_t> color;
    };
    const Case cases[] = {
        {{66, 20}, QStringLiteral("poly"), 0x0000FF},     // the first of two entries counts
        {{65, 20}, QStringLiteral("diff"), 0x80FF00},     // spaces around the source
        {{68, 20}, QStringLiteral("met1"), std::nullopt}, // no colour
        {{67, 44}, QStringLiteral("mcon"), 0xFF0000},     // inside a group
        {{93, 44}, std::nullopt, 0x808080},               // no name
        {{94, 20}, QString::fromUtf8("M\xc3\xa9tal"), 0x030201},
        // Design kits append the source to the name; another layer's source stays.
        {{67, 20}, QStringLiteral("li1.drawing"), std::nullopt},
        {{68, 5}, QStringLiteral("met1.label"), std::nullopt},
        {{69, 20}, QStringLiteral("met2 - 1/0"), std::nullopt},
    };
    // Of the 12 sources above, the wildcard, the layer name and the second 66/20 give no style of
    // their own, which leaves 9.
    EXPECT_EQ(styles.size(), std::size(cases)); // wildcards and layer names are passed over
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key.first << "/" << c.key.second);
        // Asserted first because at() throws for a key that is absent.
        ASSERT_TRUE(styles.contains(c.key));
        EXPECT_EQ(styles.at(c.key).name, c.name);
        EXPECT_EQ(styles.at(c.key).color, c.color);
    }
}

TEST(LayerProperties, MalformedFilesAreRefusedWhole) {
    // 40 levels exceed the limit of 32. All of them are closed again, so the depth is the only
    // fault.
    const QByteArray deep = QByteArray("<a>").repeated(40) + QByteArray("</a>").repeated(40);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* fault;
    };
    // Cutting at 80 bytes ends inside the opening frame-color tag. The colour "#+12345" has the
    // right length, and its sign would slip through a number parser that accepts one. The document
    // type is refused as such, whatever its entity would expand to.
    const Case cases[] = {
        {"empty", "", "line 1"},
        {"not XML", "layers: 66/20", "line 1"},
        {"cut short", file(entry("66/20", "poly", "#ff0000")).left(80), "line"},
        {"another root", "<layers></layers>", "it does not begin with <layer-properties>"},
        {"a document type",
         "<!DOCTYPE l [<!ENTITY a \"aaaa\">]><layer-properties>&a;</layer-properties>",
         "it declares a document type"},
        {"nested too deep", file("<properties>" + deep + "</properties>"),
         "its elements nest more than 32 deep"},
        {"a colour of three digits", file(entry("66/20", "poly", "#f00")),
         "the colour \"#f00\" is not #rrggbb"},
        {"a colour with a sign", file(entry("66/20", "poly", "#+12345")),
         "the colour \"#+12345\" is not #rrggbb"},
        {"a layer beyond 32767", file(entry("40000/0", "poly", "#ff0000")),
         "the source \"40000/0\" names a layer outside 0 to 32767"},
        {"an element in a name", file(entry("66/20", "<b>poly</b>", "#ff0000")), "line 2"},
        {"a second root", file("") + "<layer-properties/>", "line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<LayerStyles> styles = readLayerPropertiesBytes(c.bytes, Path);
        // The result holds either styles or a fault, so a file with one bad entry yields none of
        // its good ones.
        ASSERT_TRUE(std::holds_alternative<Fault>(styles));
        const QString& fault = std::get<Fault>(styles).text;
        EXPECT_TRUE(fault.startsWith(Path + QStringLiteral(" is not a valid layer-properties "
                                                           "file: ")))
            << fault.toStdString();
        EXPECT_TRUE(fault.contains(QString::fromUtf8(c.fault))) << fault.toStdString();
    }
}

TEST(LayerProperties, WrittenEntriesReadBack) {
    // The entries cover what writing could lose: & and < need escaping, é needs UTF-8, black must
    // come back as the colour 0 and not as no colour, and 32767 is the highest layer accepted.
    const std::vector<LayerEntry> entries = {
        {{1, 0}, QStringLiteral("Poly & <gate>"), 0x0080FF},
        {{2, 0}, QString::fromUtf8("M\xc3\xa9tal 1"), 0x000000},
        {{32767, 32767}, QStringLiteral("last"), 0xFFFFFF},
    };
    const QByteArray bytes = layerPropertiesBytes(entries);
    EXPECT_TRUE(bytes.contains("<source>1/0@1</source>"));
    // The writer has to swap the bytes back: 0x0080FF has red FF in its lowest byte and is written
    // as #ff8000.
    EXPECT_TRUE(bytes.contains("<fill-color>#ff8000</fill-color>"));
    const LayerStyles styles = read(bytes);
    ASSERT_EQ(styles.size(), entries.size());
    for (const LayerEntry& e : entries) {
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(styles.at(e.key).name, e.name);
        EXPECT_EQ(styles.at(e.key).color, e.color);
    }
}

TEST(LayerProperties, TheExampleKitFileLoads) {
    const Result<LayerStyles> styles =
        readLayerPropertiesFile(QStringLiteral(CROSMEL_EXAMPLES "/pdk130-inverter.lyp"));
    // The text after << is evaluated only when the assertion fails. On success there is no Fault
    // to get, and std::get would throw.
    ASSERT_TRUE(std::holds_alternative<LayerStyles>(styles))
        << std::get<Fault>(styles).text.toStdString();
    const LayerStyles& kit = std::get<LayerStyles>(styles);
    // The count belongs to the example file and has to follow when a layer is added there or
    // removed.
    EXPECT_EQ(kit.size(), 10u);
    EXPECT_EQ(kit.at({66, 20}).name, QStringLiteral("poly.drawing"));
    EXPECT_EQ(kit.at({64, 20}).name, QStringLiteral("nwell.drawing"));
}

} // namespace
