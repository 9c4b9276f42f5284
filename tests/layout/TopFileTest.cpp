/*
 * Checks how layouts become .top bytes and are read back, through a file or from memory, and how
 * damaged input is refused. Expected bytes are written out, built with Bytes, or taken from
 * topFileBytes and read into another model. The layout they hold to is a 16-bit area count, the
 * area records, a 16-bit mask count and the mask records, with numbers in little-endian order.
 * Several tests fill the model with other records before reading, so a zero count or an exact
 * match shows that nothing old was left behind.
 */
#include "layout/TopFile.h"

#include "support/FaultText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <random>

using namespace crosmel;

namespace {

// Builds layout file contents field by field.
struct Bytes {
    QByteArray data;

    // The cast makes put write two bytes; an int passed on as it is would take four. The writers
    // return the object, so calls chain up to .data.
    Bytes& i16(int value) { return put(static_cast<std::int16_t>(value)); }
    Bytes& i32(std::int32_t value) { return put(value); }
    Bytes& f32(float value) { return put(value); }
    Bytes& name(const QByteArray& text) {
        // The last argument cuts text longer than 30 bytes, so the field has exactly 30 bytes
        // whatever is passed.
        data += text.leftJustified(30, ' ', true);
        return *this;
    }
    // An area record with the given points.
    Bytes& area(int maskIndex, const QByteArray& text, std::initializer_list<float> points) {
        // The record stores the highest index, not the number of floats: {1, 2} gives upper bound
        // 1 and then 8 bytes. An empty list would write -1.
        i16(maskIndex).name(text).i16(static_cast<int>(points.size()) - 1);
        for (float p : points)
            f32(p);
        return *this;
    }

private:
    template <typename T> Bytes& put(T value) {
        // The argument type sets the field width, 2 bytes for i16 and 4 for i32 and f32. The byte
        // order does not depend on the machine: i16(2) appends 02 00.
        char raw[sizeof(T)];
        qToLittleEndian(value, raw);
        data.append(raw, sizeof(T));
        return *this;
    }
};

// The layout model is large; tests keep it on the heap.
std::unique_ptr<LayoutModel> newLayout() {
    return std::make_unique<LayoutModel>();
}

AreaRecord& addArea(LayoutModel& layout, const QString& name, std::vector<float> points,
                    std::int16_t mask = 0) {
    // The record goes into the first slot past the count, so after a read that set the count to 0
    // it lands in slot 0 again. Keeping the count within the array is up to the caller.
    AreaRecord& area = layout.Areas[layout.AreaCount++];
    area = AreaRecord{std::move(points), name, mask};
    return area;
}

MaskRecord& addMask(LayoutModel& layout, const QString& name, std::int32_t color) {
    // The name is stored as given. Tests that compare it with a name read from a file pad it to 30
    // themselves, because mask names come back padded.
    MaskRecord& mask = layout.Masks[layout.MaskCount++];
    mask = MaskRecord{name, color};
    return mask;
}

// Reads bytes through a file, as the program does.
// The fault's text, or nothing when the bytes were read.
QString readBytes(const TempFolder& folder, const QByteArray& bytes, LayoutModel& layout) {
    // The file name is the same on every call, so a later call in the same folder replaces the
    // earlier bytes, and a test can work out the path it expects in a message.
    folder.write(QStringLiteral("layout.top"), bytes);
    return FaultText(ReadTopFile(folder.path(QStringLiteral("layout.top")), layout));
}

} // namespace

TEST(TopFile, WritesAndReadsTheTriangleExample) {
    // Area count 1, mask index 0, the name, upper bound 7 for eight floats (0000c842 is 100.0),
    // mask count 1, then the mask name and colour 255. That makes 2 + 34 + 32 + 2 + 34 = 104
    // bytes.
    const QByteArray expected = QByteArray::fromHex("0100 0000") + "A" + QByteArray(29, ' ') +
                                QByteArray::fromHex("0700"
                                                    "00000000 00000000 0000c842 00000000"
                                                    "00000000 0000c842 00000000 00000000"
                                                    "0100") +
                                "M" + QByteArray(29, ' ') + QByteArray::fromHex("ff000000");
    ASSERT_EQ(expected.size(), 104);

    auto layout = newLayout();
    addArea(*layout, QStringLiteral("A"), {0, 0, 100, 0, 0, 100, 0, 0});
    addMask(*layout, QStringLiteral("M"), 255);
    // topFileBytes gives either the bytes or a fault, and std::get throws if it holds the fault,
    // which fails the test.
    EXPECT_EQ(std::get<QByteArray>(topFileBytes(*layout)), expected);

    TempFolder folder;
    auto read = newLayout();
    ASSERT_EQ(readBytes(folder, expected, *read), QString());
    ASSERT_EQ(read->AreaCount, 1);
    ASSERT_EQ(read->MaskCount, 1);
    EXPECT_EQ(read->Areas[0].Name, QStringLiteral("A"));
    EXPECT_EQ(read->Areas[0].MaskIndex, 0);
    EXPECT_EQ(read->Areas[0].Points, (std::vector<float>{0, 0, 100, 0, 0, 100, 0, 0}));
    // The model that was written held just "M"; the one read back has 29 spaces behind it, whereas
    // the area name lost its padding.
    EXPECT_EQ(read->Masks[0].Name, QStringLiteral("M") + QString(29, u' '));
    EXPECT_EQ(read->Masks[0].Color, 255);
}

TEST(TopFile, TheFrozenTriangleFileLoadsAndIsWrittenBackByteForByte) {
    const QString path = QStringLiteral(CROSMEL_TEST_DATA "/triangle.top");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are kept apart from the model, so the final comparison sets the writer's
    // output against the stored file and not against something the writer made earlier.
    const QByteArray stored = file.readAll();
    ASSERT_EQ(stored.size(), 104);

    auto layout = newLayout();
    ASSERT_EQ(FaultText(ReadTopFile(path, *layout)), QString());
    ASSERT_EQ(layout->AreaCount, 1);
    EXPECT_EQ(layout->Areas[0].MaskIndex, 0);
    EXPECT_EQ(layout->Areas[0].Name, QStringLiteral("A"));
    EXPECT_EQ(layout->Areas[0].Points, (std::vector<float>{0, 0, 100, 0, 0, 100, 0, 0}));
    ASSERT_EQ(layout->MaskCount, 1);
    EXPECT_EQ(layout->Masks[0].Name, QStringLiteral("M").leftJustified(30));
    EXPECT_EQ(layout->Masks[0].Color, 255);
    EXPECT_EQ(std::get<QByteArray>(topFileBytes(*layout)), stored);
}

TEST(TopFile, EmptyLayoutIsFourZeroBytes) {
    auto layout = newLayout();
    // These are the two 16-bit counts, both zero, with no records.
    EXPECT_EQ(std::get<QByteArray>(topFileBytes(*layout)), QByteArray(4, '\0'));

    TempFolder folder;
    auto read = newLayout();
    // The model starts with an area and a mask, so the read has to reset both counts even though
    // the file brings no records.
    addArea(*read, QStringLiteral("old"), {1, 2});
    addMask(*read, QStringLiteral("old"), 1);
    EXPECT_EQ(readBytes(folder, QByteArray(4, '\0'), *read), QString());
    EXPECT_EQ(read->AreaCount, 0);
    EXPECT_EQ(read->MaskCount, 0);
}

TEST(TopFile, NamesAreCutAtThirtyAndPadded) {
    struct Case {
        const char* name;
        QString text;
        QByteArray stored;
    };
    const QByteArray thirty = "abcdefghijklmnopqrstuvwxyz0123";
    const Case cases[] = {
        {"thirty characters", QString::fromLatin1(thirty), thirty},
        {"thirty-one characters", QString::fromLatin1(thirty + "4"), thirty},
        {"empty", QString(), QByteArray(30, ' ')},
        {"Latin-1 letter", QStringLiteral(u"\u00e9t\u00e9"), "\xe9t\xe9" + QByteArray(27, ' ')},
        // What is cut off is not written, whatever it holds.
        {"other letter after thirty", QString::fromLatin1(thirty) + QStringLiteral(u"\u20ac"),
         thirty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = newLayout();
        addArea(*layout, c.text, {1, 2});
        addMask(*layout, c.text, 7);
        const QByteArray bytes = std::get<QByteArray>(topFileBytes(*layout));
        // The area name follows the area count and the mask index, 2 bytes each.
        EXPECT_EQ(bytes.mid(4, 30), c.stored);
        // Offset 46 is the mask name: 4 bytes of count and index, 30 of area name, 2 of upper
        // bound, 8 for the two floats and 2 of mask count.
        EXPECT_EQ(bytes.mid(4 + 30 + 2 + 8 + 2, 30), c.stored);
    }
}

TEST(TopFile, NamesThatLatin1CannotStoreAreRefused) {
    struct Case {
        const char* name;
        QString area;
        QString mask;
        QString refusal;
    };
    // Just one of the two names in a case has a character above U+00FF, so the message must point
    // to the right kind of record. The mask name is padded to 30 characters, yet the message
    // quotes it without the trailing spaces.
    const Case cases[] = {
        {"area", QStringLiteral(u"Gate\u20ac"), QStringLiteral("M"),
         QStringLiteral(u"the area name \"Gate\u20ac\" holds the character \"\u20ac\", which")},
        {"padded mask", QStringLiteral("A"), QStringLiteral(u"Po\u0142y").leftJustified(30),
         QStringLiteral(u"the mask name \"Po\u0142y\" holds the character \"\u0142\", which")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = newLayout();
        addArea(*layout, c.area, {1, 2});
        addMask(*layout, c.mask, 7);
        const QString refusal = FaultText(topFileBytes(*layout));
        // The comparison stops after "which", so the explanation that follows can be reworded
        // without breaking this test.
        EXPECT_TRUE(refusal.startsWith(c.refusal)) << refusal.toStdString();
    }
}

TEST(TopFile, AreaNamesAreTrimmedAndMaskNamesKeepTheirPadding) {
    // Trimming takes the spaces at both ends of an area name and leaves the inner one, while "
    // lead" keeps its two in front and its 24 behind. The lone byte e9 is a letter in Latin-1 but
    // not valid UTF-8, so it shows which encoding is used for reading.
    const QByteArray bytes = Bytes()
                                 .i16(2)
                                 .area(0, "  two words  ", {1, 2})
                                 .area(1, "\xe9", {3, 4})
                                 .i16(2)
                                 .name("abcd")
                                 .i32(1)
                                 .name("  lead")
                                 .i32(2)
                                 .data;
    TempFolder folder;
    auto layout = newLayout();
    ASSERT_EQ(readBytes(folder, bytes, *layout), QString());
    EXPECT_EQ(layout->Areas[0].Name, QStringLiteral("two words"));
    EXPECT_EQ(layout->Areas[1].Name, QStringLiteral(u"\u00e9"));
    EXPECT_EQ(layout->Masks[0].Name, QStringLiteral("abcd") + QString(26, u' '));
    EXPECT_EQ(layout->Masks[1].Name, QStringLiteral("  lead") + QString(24, u' '));
}

TEST(TopFile, ClearedRecordHasUpperBoundZeroAndOneFloat) {
    auto layout = newLayout();
    // A single float means upper bound 0, which must not be taken for a record without points.
    // Mask index 3 is accepted although the file holds no masks, so indices are not checked
    // against the mask count.
    addArea(*layout, QStringLiteral("x"), {0.0f}, 3);
    const QByteArray expected = Bytes().i16(1).area(3, "x", {0.0f}).i16(0).data;
    EXPECT_EQ(std::get<QByteArray>(topFileBytes(*layout)), expected);

    TempFolder folder;
    auto read = newLayout();
    ASSERT_EQ(readBytes(folder, expected, *read), QString());
    ASSERT_EQ(read->AreaCount, 1);
    EXPECT_EQ(read->Areas[0].Points, std::vector<float>{0.0f});
    EXPECT_EQ(read->Areas[0].upperBound(), 0);
    EXPECT_EQ(read->Areas[0].MaskIndex, 3);
}

TEST(TopFile, BytesAfterTheLastMaskAreIgnored) {
    // Mask index -1 is accepted here, while -2 is refused in the test of invalid files. Reading
    // has to stop once the mask count is satisfied; the 8 bytes behind the last mask are no fault.
    const QByteArray bytes =
        Bytes().i16(1).area(-1, "a", {1, 2}).i16(1).name("m").i32(9).data + "trailing";
    TempFolder folder;
    auto layout = newLayout();
    ASSERT_EQ(readBytes(folder, bytes, *layout), QString());
    EXPECT_EQ(layout->AreaCount, 1);
    EXPECT_EQ(layout->Areas[0].MaskIndex, -1);
    EXPECT_EQ(layout->MaskCount, 1);
    EXPECT_EQ(layout->Masks[0].Color, 9);
}

TEST(TopFile, InvalidFilesAreRefusedAndLeaveTheLayoutEmpty) {
    // One complete area of 2 + 34 + 16 = 52 bytes with nothing after it. Whole, it serves the case
    // without a mask count; with its last byte removed, the fourth float is incomplete.
    const QByteArray oneArea = Bytes().i16(1).area(0, "a", {1, 2, 3, 4}).data;
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* fault; // part of the message
    };
    // Messages number areas from one, so a count of 2 with a single record fails in area 2. An
    // upper bound of 32767 promises 32768 floats, or 131072 bytes, and the file ends right there.
    // The records with a bad mask index are followed by a mask count of 0, so the index is the
    // only thing wrong with those files.
    const Case cases[] = {
        {"empty file", QByteArray(), "before its area count"},
        {"half an area count", QByteArray(1, '\0'), "before its area count"},
        {"area count above capacity", Bytes().i16(10002).data, "area count 10002"},
        {"negative area count", Bytes().i16(-1).data, "area count -1"},
        {"area count not satisfied", Bytes().i16(2).area(0, "a", {1, 2}).data, "inside area 2"},
        {"area header cut", Bytes().i16(1).i16(0).name("a").data, "inside area 1"},
        {"negative upper bound", Bytes().i16(1).i16(0).name("a").i16(-2).data,
         "negative upper bound -2"},
        {"points cut", oneArea.left(oneArea.size() - 1), "points of area 1"},
        {"huge upper bound on a short file", Bytes().i16(1).i16(0).name("a").i16(32767).data,
         "points of area 1"},
        {"mask index outside the table", Bytes().i16(1).area(10001, "a", {1, 2}).i16(0).data,
         "mask 10001"},
        {"mask index below -1", Bytes().i16(1).area(-2, "a", {1, 2}).i16(0).data, "mask -2"},
        {"no mask count", oneArea, "before its mask count"},
        {"mask count above capacity", Bytes().i16(0).i16(10002).data, "mask count 10002"},
        {"negative mask count", Bytes().i16(0).i16(-5).data, "mask count -5"},
        {"mask count not satisfied", Bytes().i16(0).i16(2).name("m").i32(1).data,
         "before its 2 masks"},
        {"mask colour cut", Bytes().i16(0).i16(1).name("m").i16(1).data, "before its 1 masks"},
    };
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("layout.top"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = newLayout();
        // These records must be gone after the refusal; with an empty model the zero counts below
        // would prove nothing.
        addArea(*layout, QStringLiteral("kept"), {5, 6});
        addMask(*layout, QStringLiteral("kept"), 3);
        const auto error = readBytes(folder, c.bytes, *layout);
        ASSERT_FALSE(error.isEmpty());
        // The message shows the path in the platform's form, with backslashes on Windows, so the
        // expected path is converted as well.
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.fault))) << error.toStdString();
        EXPECT_EQ(layout->AreaCount, 0);
        EXPECT_EQ(layout->MaskCount, 0);

        // Bytes in memory are refused with the same message.
        addArea(*layout, QStringLiteral("kept"), {5, 6});
        addMask(*layout, QStringLiteral("kept"), 3);
        // Nothing is read from the path here; it is passed for the message, which has to equal the
        // one from the file read exactly.
        EXPECT_EQ(FaultText(readTopFileBytes(c.bytes, path, *layout)), error);
        EXPECT_EQ(layout->AreaCount, 0);
        EXPECT_EQ(layout->MaskCount, 0);
    }
}

TEST(TopFile, MissingFileReadsAsEmptyLayoutAndCreatesNothing) {
    TempFolder folder;
    auto layout = newLayout();
    // A missing file is not a fault, so the returned text is empty, but the records added here
    // still have to go.
    addArea(*layout, QStringLiteral("a"), {1, 2});
    addMask(*layout, QStringLiteral("m"), 1);
    EXPECT_EQ(FaultText(ReadTopFile(folder.path(QStringLiteral("none.top")), *layout)), QString());
    EXPECT_EQ(layout->AreaCount, 0);
    EXPECT_EQ(layout->MaskCount, 0);
    // Reading must not leave an empty file behind under the missing name.
    EXPECT_FALSE(folder.exists(QStringLiteral("none.top")));
}

TEST(TopFile, FileThatCannotBeReadIsAnError) {
    TempFolder folder;
    // A directory has the name but cannot be opened as a file. Unlike a missing file this must
    // give a fault, and the model is emptied all the same.
    QDir(folder.path()).mkdir(QStringLiteral("folder.top"));
    auto layout = newLayout();
    addMask(*layout, QStringLiteral("m"), 1);
    const QString error =
        FaultText(ReadTopFile(folder.path(QStringLiteral("folder.top")), *layout));
    ASSERT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("folder.top"))) << error.toStdString();
    EXPECT_EQ(layout->MaskCount, 0);
}

TEST(TopFile, AFileAboveTheLimitIsRefusedBeforeItIsRead) {
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("huge.top"));
    {
        // A sparse file: its size is there without its bytes.
        QFile file(path);
        // The limit is 256 * 1024 * 1024 = 268435456 bytes, so one more gives the number in the
        // message. The enclosing braces close the file before ReadTopFile opens it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(TopFileSizeLimit + 1));
    }
    auto layout = newLayout();
    addMask(*layout, QStringLiteral("m"), 1);
    EXPECT_EQ(FaultText(ReadTopFile(path, *layout)),
              QDir::toNativeSeparators(path) +
                  QStringLiteral(" cannot be read: it holds 268435457 bytes, more than the 256 MiB "
                                 "such a file may hold."));
    EXPECT_EQ(layout->MaskCount, 0);
}

TEST(TopFile, LargeRandomLayoutSurvivesWriteAndRead) {
    // The fixed seed repeats the same layout on every run with one standard library. Another
    // library may draw other values from its distributions, so nothing below relies on particular
    // numbers.
    std::mt19937 random(20260101);
    const auto number = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Area names come back without outer spaces, so they are drawn without any.
    const auto randomName = [&](bool spaces) {
        QString name;
        const int length = number(0, 30);
        // Characters end at 0xff because the writer refuses anything Latin-1 lacks. The range
        // includes 0xa0, the no-break space, so an area name that begins or ends with it is
        // expected back whole.
        for (int i = 0; i < length; ++i)
            name += QChar(number(spaces ? 0x20 : 0x21, 0xff));
        return name;
    };

    auto layout = newLayout();
    for (int i = 0; i < 3000; ++i) {
        // This gives 2 to 122 floats, so no record is without points, whose upper bound would be
        // -1.
        std::vector<float> points(2 * number(0, 60) + 2);
        for (float& p : points)
            p = std::uniform_real_distribution<float>(-1.0f, 10001.0f)(random);
        addArea(*layout, randomName(false), std::move(points),
                static_cast<std::int16_t>(number(-1, 199)));
    }
    // Padding to 30 makes the names equal to what a read returns, so they can be compared
    // directly. Outer spaces are allowed here because mask names are not trimmed.
    for (int i = 0; i < 200; ++i)
        addMask(*layout, randomName(true).leftJustified(30), number(0, 0xffffff));

    const QByteArray bytes = std::get<QByteArray>(topFileBytes(*layout));
    TempFolder folder;
    auto read = newLayout();
    ASSERT_EQ(readBytes(folder, bytes, *read), QString());
    ASSERT_EQ(read->AreaCount, layout->AreaCount);
    ASSERT_EQ(read->MaskCount, layout->MaskCount);
    for (int i = 0; i < layout->AreaCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read->Areas[i].Points, layout->Areas[i].Points);
        EXPECT_EQ(read->Areas[i].Name, layout->Areas[i].Name);
        EXPECT_EQ(read->Areas[i].MaskIndex, layout->Areas[i].MaskIndex);
    }
    for (int i = 0; i < layout->MaskCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read->Masks[i].Name, layout->Masks[i].Name);
        EXPECT_EQ(read->Masks[i].Color, layout->Masks[i].Color);
    }
    // Writing the model that was read must reproduce the file, which covers the stored form as
    // well as the fields compared above.
    EXPECT_EQ(std::get<QByteArray>(topFileBytes(*read)), bytes);

    auto fromMemory = newLayout();
    ASSERT_EQ(FaultText(readTopFileBytes(bytes, QStringLiteral("memory.top"), *fromMemory)),
              QString());
    EXPECT_EQ(std::get<QByteArray>(topFileBytes(*fromMemory)), bytes);
}

namespace {

// Areas with the given numbers of floats, named after their place, and three masks (their
// names padded, as they are read).
std::unique_ptr<LayoutModel> layoutOfSizes(const std::vector<int>& floatCounts) {
    auto layout = newLayout();
    for (std::size_t i = 0; i < floatCounts.size(); ++i) {
        std::vector<float> points(floatCounts[i]);
        // Neighbouring floats differ, so a read from a wrong offset shows. The third float of the
        // second area is 131 + 14 + 0.25 = 145.25; values of this size with a quarter are exact in
        // a float.
        for (std::size_t k = 0; k < points.size(); ++k)
            points[k] = static_cast<float>((i * 131 + k * 7) % 10000) + 0.25f;
        // Names count from one, like the areas in the reader's messages. Mask indices run 0, 1, 2
        // and start over, so they stay within the three masks added below.
        addArea(*layout, QStringLiteral("area %1").arg(i + 1), std::move(points),
                static_cast<std::int16_t>(i % 3));
    }
    for (int m = 0; m < 3; ++m)
        addMask(*layout, QStringLiteral("mask %1").arg(m + 1).leftJustified(30), 0x10 * m);
    return layout;
}

// 400 areas of 200 floats after a first one of 263, so that the header of area 315 lies
// across the first 256 KiB of the file (it starts at byte 262130); then an area of the most
// floats a file can give one (from byte 333854, its points from 333888 to 464960) and one more.
std::vector<int> sizesAcrossPieceEdges() {
    // An area takes 34 bytes plus 4 for each float. The first ends at 2 + 34 + 1052 = 1088, and
    // 313 areas of 834 bytes put the start of area 315 at 262130, 14 bytes before 256 KiB.
    // Changing a size here moves the offsets that the test of shortened files relies on.
    std::vector<int> sizes{263};
    sizes.insert(sizes.end(), 399, 200);
    // 32768 floats mean upper bound 32767, the highest value a signed 16-bit field can hold.
    sizes.push_back(32768);
    sizes.push_back(200);
    return sizes;
}

} // namespace

TEST(TopFile, LayoutsAreReadWholeIntoFreshAndIntoReusedRecords) {
    struct Case {
        const char* name;
        std::vector<int> floatCounts;
    };
    // The nine largest areas take 131106 bytes each and so run past 256 KiB several times. The
    // areas of one float take 38 bytes each, 190000 for all 5000, so thousands of records lie
    // within one such stretch.
    const Case cases[] = {
        {"areas across the edges of the pieces read", sizesAcrossPieceEdges()},
        {"only areas of the most floats", std::vector<int>(9, 32768)},
        {"areas of one float", std::vector<int>(5000, 1)},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto written = layoutOfSizes(c.floatCounts);
        const QByteArray bytes = std::get<QByteArray>(topFileBytes(*written));

        auto fresh = newLayout();
        ASSERT_EQ(readBytes(folder, bytes, *fresh), QString());
        EXPECT_TRUE(sameContents(*fresh, *written));

        // Records of another layout, larger and smaller than the ones read over them.
        auto reused = layoutOfSizes(std::vector<int>(c.floatCounts.size() + 7, 64));
        ASSERT_EQ(readBytes(folder, bytes, *reused), QString());
        // The reused model had seven areas more than the file, each of 64 floats, so a count, a
        // name or a float left over from it would make this fail.
        EXPECT_TRUE(sameContents(*reused, *written));
        EXPECT_EQ(std::get<QByteArray>(topFileBytes(*reused)), bytes);
    }
}

TEST(TopFile, ReadingLayoutAfterLayoutIntoOneModelGivesEachExactly) {
    std::mt19937 random(20261221);
    const auto number = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    TempFolder folder;
    // One model serves all rounds, so a read finds whatever the round before left, with more or
    // fewer areas and longer or shorter point lists.
    auto reused = newLayout();
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::vector<int> sizes(number(0, 700));
        for (int& size : sizes) {
            // Of the 20 kinds, 0 gives a very large area, 1 to 3 a middle-sized one and the other
            // 16 a small one of at most 200 floats. Large and small records thus alternate
            // irregularly in the same slots from round to round.
            const int kind = number(0, 19);
            size = kind == 0 ? number(16384, 32768) : kind < 4 ? number(201, 4000) : number(1, 200);
        }
        auto written = layoutOfSizes(sizes);
        for (int i = 0; i < written->AreaCount; ++i) {
            // Names of every length, some with spaces inside.
            AreaRecord& area = written->Areas[i];
            area.Name = QString(number(0, 30), QChar(number(0x21, 0xff)));
            // The name is one character repeated. In a name of two, the space would be the last
            // character and be trimmed on reading, so it is put in only from three characters on.
            if (area.Name.size() > 2)
                area.Name[1] = u' ';
        }
        const QByteArray bytes = std::get<QByteArray>(topFileBytes(*written));
        ASSERT_EQ(readBytes(folder, bytes, *reused), QString());
        EXPECT_TRUE(sameContents(*reused, *written));
        EXPECT_EQ(std::get<QByteArray>(topFileBytes(*reused)), bytes);
    }
}

TEST(TopFile, ALongFileCutShortLeavesNoAreaAndNoMask) {
    const auto whole = layoutOfSizes(sizesAcrossPieceEdges());
    const QByteArray bytes = std::get<QByteArray>(topFileBytes(*whole));
    // A mask record has 30 bytes of name and 4 of colour, so this is where the first mask starts,
    // right behind the 2-byte mask count. One byte less cuts that count in half.
    const qsizetype masksStart = bytes.size() - 3 * 34;
    struct Case {
        const char* name;
        qsizetype size;
        const char* fault;
    };
    // Size 262140 ends 10 bytes into the header of area 315, and 262200 ends 36 bytes into its
    // points, which start at 262164. The points of area 401 end at 464960, so 464959 lacks just
    // their last byte.
    const Case cases[] = {
        {"header across the first piece edge", 262140, "it ends inside area 315"},
        {"points after that header", 262200, "it ends inside the points of area 315"},
        {"inside the largest area", 400000, "it ends inside the points of area 401"},
        {"one byte short of the largest area", 464959, "it ends inside the points of area 401"},
        {"before the mask count", masksStart - 1, "it ends before its mask count"},
        {"inside the last mask", bytes.size() - 1, "it ends before its 3 masks"},
    };
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("layout.top"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole message is compared, so a change to its wording has to be made here too.
        const QString fault = QDir::toNativeSeparators(path) +
                              QStringLiteral(" is not a valid layout file: %1.").arg(c.fault);
        auto fresh = newLayout();
        EXPECT_EQ(readBytes(folder, bytes.left(c.size), *fresh), fault);
        EXPECT_EQ(fresh->AreaCount, 0);
        EXPECT_EQ(fresh->MaskCount, 0);

        // Reading the full file first gives this model 402 areas and 3 masks, and the cut file
        // must bring both counts down to 0, including areas that were complete before the cut.
        auto reused = newLayout();
        ASSERT_EQ(readBytes(folder, bytes, *reused), QString());
        EXPECT_EQ(readBytes(folder, bytes.left(c.size), *reused), fault);
        EXPECT_EQ(reused->AreaCount, 0);
        EXPECT_EQ(reused->MaskCount, 0);
    }
}
