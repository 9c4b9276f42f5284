/*
 * Turns the bytes of a GDSII stream into a GdsLibrary. Control follows the nesting of the format:
 * run() calls library(), which hands over to cell() at each BGNSTR, which hands over to element()
 * at each record that begins an element; they share the reading position offset_. A failed check
 * writes its text to fault_ and returns false, which travels back up to run() and becomes the
 * Fault there. References are first noted by name in pending_, since a cell may be used before it
 * is read, and get their cell's index once the whole library is in.
 */
#include "gds/GdsReader.h"

#include "base/ShownText.h"
#include "gds/GdsRecords.h"
#include "layout/LayoutModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <QHash>
#include <QtEndian>

namespace crosmel {

namespace {

// One record as it lies in the file. The payload points into the parsed bytes and owns nothing;
// `at` is the offset of the record's header, which the fault texts quote.
struct Record {
    GdsRecord type;
    GdsData data;
    const char* payload;
    int size; // bytes of data
    qsizetype at;
};

// Where a cell's references point before every cell is known.
struct PendingReference {
    // Both the cell and its reference are noted by index, not by pointer, because the vectors that
    // hold them move their contents as they grow.
    int cell;
    std::size_t index;
    QByteArray name;
    qsizetype at;
};

// Copies the text out of the file's bytes. All zero bytes at the end are dropped, not just one, so
// a payload of nothing but zeros gives an empty string.
QByteArray asciiValue(const Record& record) {
    QByteArray text(record.payload, record.size);
    // Strings of odd length are padded with a zero byte.
    while (!text.isEmpty() && text.back() == '\0')
        text.chop(1);
    return text;
}

// The records that begin an element; each runs to its ENDEL.
bool beginsElement(GdsRecord type) {
    switch (type) {
    case GdsRecord::Boundary:
    case GdsRecord::Path:
    case GdsRecord::Sref:
    case GdsRecord::Aref:
    case GdsRecord::Text:
    case GdsRecord::Node:
    case GdsRecord::Box:
        return true;
    default:
        return false;
    }
}

// Reads one stream once: run() moves the library out. The bytes and the path are held by reference
// and have to outlive the parser.
class Parser {
public:
    // The resource must not be given an initial size of 0, so empty input still asks for 1 byte.
    Parser(const QByteArray& bytes, const QString& path) : bytes_(bytes), path_(path) {
        // Every point takes as many bytes in the file as in memory: one block holds them all.
        library_.pointBlocks = std::make_shared<std::pmr::monotonic_buffer_resource>(
            static_cast<std::size_t>(std::max<qsizetype>(bytes.size(), 1)));
    }

    Result<GdsLibrary> run() {
        if (!library())
            return Fault{fault_};
        // Only now is every cell's name in cellIndex_, so references to cells later in the file
        // resolve just like those to earlier ones.
        for (const PendingReference& pending : pending_) {
            const auto found = cellIndex_.constFind(pending.name);
            if (found == cellIndex_.constEnd()) {
                fail(pending.at, QStringLiteral("refers to the cell %1, which the file does "
                                                "not hold")
                                     .arg(shownText(QString::fromLatin1(pending.name))));
                return Fault{fault_};
            }
            library_.cells[pending.cell].references[pending.index].cell = *found;
        }
        return std::move(library_);
    }

private:
    // Records the fault and returns false in every case, so that a check can end its function with
    // `return fail(...)`.
    bool fail(qsizetype at, const QString& what) {
        fault_ = QStringLiteral("%1 is not a valid GDSII file: the record at byte %2 %3.")
                     .arg(shownPath(path_))
                     .arg(at)
                     .arg(what);
        return false;
    }

    // The faults of the checks made for every record, made apart from them, so that the checks
    // cost a record next to nothing.
    [[gnu::noinline]] bool failLength(qsizetype at, int length) {
        return fail(at, QStringLiteral("has the length %1").arg(length));
    }
    [[gnu::noinline]] bool failPastEnd(qsizetype at) {
        return fail(at, QStringLiteral("runs past the end of the file"));
    }
    [[gnu::noinline]] bool failData(qsizetype at) {
        return fail(at, QStringLiteral("has data of the wrong type or size"));
    }

    // Where a file can end too early: the text of each is only made for the fault.
    enum class Within { Library, Cell, Element };

    [[gnu::noinline]] bool failEnd(Within where) {
        const QString what = where == Within::Library ? QStringLiteral("before ENDLIB")
                             : where == Within::Cell  ? QStringLiteral("inside a cell")
                                                      : QStringLiteral("inside an element");
        fault_ =
            QStringLiteral("%1 is not a valid GDSII file: it ends %2.").arg(shownPath(path_), what);
        return false;
    }

    // The next record, its length checked against the bytes that are left.
    std::optional<Record> next() {
        const qsizetype left = bytes_.size() - offset_;
        // Too few bytes for a header give no record and leave fault_ empty, which is how
        // expectNext() tells an early end from a wrong length, whose fault is already set.
        if (left < GdsRecordHeaderSize)
            return std::nullopt;
        const char* at = bytes_.constData() + offset_;
        // The length counts the header too: a record of length 6 has 2 bytes of data, one of
        // length 4 has none.
        const int length = qFromBigEndian<std::uint16_t>(at);
        if (length < GdsRecordHeaderSize || length % 2 != 0) {
            failLength(offset_, length);
            return std::nullopt;
        }
        if (length > left) {
            failPastEnd(offset_);
            return std::nullopt;
        }
        // The type and data type are taken as they come, known or not. Unknown types fall to the
        // default branches of the callers' switches, and the data type is tested by holds() where
        // the data is used.
        Record record{static_cast<GdsRecord>(static_cast<std::uint8_t>(at[2])),
                      static_cast<GdsData>(static_cast<std::uint8_t>(at[3])),
                      at + GdsRecordHeaderSize, length - GdsRecordHeaderSize, offset_};
        // From here on the position is past this record, so a caller that passes a record over has
        // nothing more to do.
        offset_ += length;
        return record;
    }

    // The record, unless the file ended or its length was wrong; `where` says what ended.
    std::optional<Record> expectNext(Within where) {
        std::optional<Record> record = next();
        // A fault that next() has set is kept, as it names the record; the text about the early
        // end is only for when there is none.
        if (!record && fault_.isEmpty())
            failEnd(where);
        return record;
    }

    // Checks the record's data type and that it holds at least `count` values of it.
    bool holds(const Record& record, GdsData data, int count) {
        // Bytes per value, indexed by the expected data type and not by the one read, so that a
        // strange byte in the file cannot reach outside the table.
        static constexpr int sizes[] = {0, 2, 2, 4, 4, 8, 1};
        const int size = sizes[static_cast<int>(data)];
        // `count` is a minimum: Int32 with count 2 accepts 8 bytes and also 12, but not 10. The
        // max() keeps the remainder from dividing by 0 for the type without data.
        if (record.data != data || record.size < size * count || record.size % std::max(size, 1))
            return failData(record.at);
        return true;
    }

    // Reads without a check of its own, as does int32(): holds() must have passed for at least
    // index + 1 values.
    std::int16_t int16(const Record& record, int index = 0) const {
        return qFromBigEndian<std::int16_t>(record.payload + 2 * index);
    }
    std::int32_t int32(const Record& record, int index = 0) const {
        return qFromBigEndian<std::int32_t>(record.payload + 4 * index);
    }

    // Reads from the header record to ENDLIB and leaves whatever follows ENDLIB unread.
    bool library() {
        // The third byte of every GDSII file is the record type of its header, 0.
        if (bytes_.size() < GdsRecordHeaderSize || bytes_[2] != 0) {
            fault_ = QStringLiteral("%1 is not a GDSII file: it does not begin with a GDSII "
                                    "header.")
                         .arg(shownPath(path_));
            return false;
        }
        // At least a whole header is known to be there, so this can fail only through a wrong
        // length, and then fault_ is set.
        if (!next())
            return false;
        bool haveUnits = false;
        for (;;) {
            const std::optional<Record> record = expectNext(Within::Library);
            if (!record)
                return false;
            switch (record->type) {
            case GdsRecord::EndLib:
                return true;
            case GdsRecord::Units: {
                if (!holds(*record, GdsData::Real8, 2))
                    return false;
                // UNITS holds two reals; the first is skipped, and the second, 8 bytes on, is the
                // database unit in metres. A value of 1e-9 gives 1 nanometre per unit.
                const double metres = gdsRealValue(record->payload + 8);
                library_.nanometresPerUnit = metres * 1e9;
                // Zero and negative units fail the lower bound, so what uses the library can count
                // on a positive scale.
                if (!(library_.nanometresPerUnit > 1e-9 && library_.nanometresPerUnit < 1e12))
                    return fail(record->at,
                                QStringLiteral("gives the database unit %1 m").arg(metres));
                haveUnits = true;
                break;
            }
            case GdsRecord::BgnStr:
                if (!haveUnits)
                    return fail(record->at, QStringLiteral("begins a cell before the units"));
                if (!cell())
                    return false;
                break;
            default:
                // Records that belong to a cell or an element are refused here, as they show that
                // the nesting is broken; others, such as the library's name, are passed over.
                if (beginsElement(record->type) || record->type == GdsRecord::EndStr ||
                    record->type == GdsRecord::EndEl)
                    return fail(record->at, QStringLiteral("belongs inside a cell"));
                break;
            }
        }
    }

    // Reads one cell after its BGNSTR, up to and including its ENDSTR. The cell is built here and
    // joins the library only at the end, so until then library_.cells.size() is the index it is
    // going to have, which reference() relies on.
    bool cell() {
        GdsCell cell;
        // Has to come before the first record of the cell is taken, since the count starts at
        // offset_.
        reserveElements(cell);
        bool named = false;
        for (;;) {
            const std::optional<Record> record = expectNext(Within::Cell);
            if (!record)
                return false;
            if (beginsElement(record->type)) {
                // The name is required first, so that every cell that holds elements can be found
                // by its name.
                if (!named)
                    return fail(record->at, QStringLiteral("begins an element before the "
                                                           "cell's name"));
                if (!element(*record, cell))
                    return false;
                continue;
            }
            switch (record->type) {
            case GdsRecord::StrName:
                if (!holds(*record, GdsData::Ascii, 1))
                    return false;
                cell.name = asciiValue(*record);
                // Compares with the cells finished so far, as a name enters the index at ENDSTR. A
                // duplicate is refused because references could not tell the two cells apart.
                if (cellIndex_.contains(cell.name))
                    return fail(record->at, QStringLiteral("names a second cell %1")
                                                .arg(shownText(QString::fromLatin1(cell.name))));
                named = true;
                break;
            case GdsRecord::EndStr:
                if (!named)
                    return fail(record->at, QStringLiteral("ends a cell without a name"));
                // Must precede the push_back: the size before it is the index of the new cell. The
                // name is also still needed here, before the cell is moved away.
                cellIndex_.insert(cell.name, static_cast<int>(library_.cells.size()));
                library_.cells.push_back(std::move(cell));
                return true;
            case GdsRecord::BgnStr:
            case GdsRecord::EndLib:
            case GdsRecord::EndEl:
                return fail(record->at, QStringLiteral("comes inside a cell"));
            default:
                break;
            }
        }
    }

    // Makes room in the cell for the shapes and references whose records follow up to its
    // ENDSTR, counted by the records that begin them, so that each list is made once in its
    // size. Reading the cell checks the records; the count stops where a length is wrong, and
    // stays within what a layout could take, beyond which a list grows as it is read.
    void reserveElements(GdsCell& cell) const {
        constexpr std::size_t Most = MaxAreas + 1;
        // For each record type: 1 where it begins a shape, 2 where it begins a reference.
        static constexpr auto begins = [] {
            std::array<std::uint8_t, 256> kinds{};
            for (const GdsRecord type :
                 {GdsRecord::Boundary, GdsRecord::Box, GdsRecord::Path, GdsRecord::Text})
                kinds[static_cast<std::uint8_t>(type)] = 1;
            for (const GdsRecord type : {GdsRecord::Sref, GdsRecord::Aref})
                kinds[static_cast<std::uint8_t>(type)] = 2;
            return kinds;
        }();
        std::size_t shapes = 0;
        std::size_t references = 0;
        // Looks ahead with a position of its own and leaves offset_ alone, so the records are read
        // again afterwards as if nothing had happened.
        for (qsizetype at = offset_; bytes_.size() - at >= GdsRecordHeaderSize;) {
            const char* header = bytes_.constData() + at;
            const int length = qFromBigEndian<std::uint16_t>(header);
            const auto type = static_cast<std::uint8_t>(header[2]);
            // Besides marking a broken record, a length below the header's size could be 0, on
            // which the loop would stand still for ever.
            if (length < GdsRecordHeaderSize ||
                type == static_cast<std::uint8_t>(GdsRecord::EndStr))
                break;
            // Adds without branching: kind 1 gives 1 & 1 = 1 shape and 1 >> 1 = 0 references, kind
            // 2 gives 0 shapes and 1 reference, and kind 0 adds nothing.
            shapes += begins[type] & 1;
            references += begins[type] >> 1;
            at += length;
        }
        cell.shapes.reserve(std::min(shapes, Most));
        cell.references.reserve(std::min(references, Most));
    }

    // The fields of one element, up to its ENDEL: those of a shape, and those of a reference.
    struct Fields {
        explicit Fields(GdsShape& into) : shape(into) {}

        GdsShape& shape;
        // Unset until an SNAME is read, which lets element() tell a missing name from an empty
        // one.
        std::optional<QByteArray> cellName;
        int columns = 0;
        int rows = 0;
        std::uint16_t strans = 0;
        // A reference without MAG and ANGLE records keeps its size and is not turned.
        double magnification = 1.0;
        double angle = 0.0;
    };

    // Collects whatever fields the element gives, in any order, without asking whether they suit
    // its kind; element() and checkShape() judge that afterwards. A field given twice keeps its
    // last value, except that points and properties add up.
    bool fields(Fields& out) {
        // The attribute of the property whose value is to come, if any.
        bool attributeGiven = false;
        std::int16_t attribute = 0;
        for (;;) {
            const std::optional<Record> record = expectNext(Within::Element);
            if (!record)
                return false;
            const Record& r = *record;
            switch (r.type) {
            case GdsRecord::EndEl:
                return true;
            case GdsRecord::Layer:
                if (!holds(r, GdsData::Int16, 1))
                    return false;
                out.shape.layer = int16(r);
                break;
            case GdsRecord::Datatype:
            case GdsRecord::BoxType:
            case GdsRecord::TextType:
                if (!holds(r, GdsData::Int16, 1))
                    return false;
                out.shape.datatype = int16(r);
                break;
            case GdsRecord::Width:
                if (!holds(r, GdsData::Int32, 1))
                    return false;
                out.shape.width = int32(r);
                break;
            case GdsRecord::PathType:
                if (!holds(r, GdsData::Int16, 1))
                    return false;
                out.shape.pathType = int16(r);
                break;
            case GdsRecord::BgnExtn:
            case GdsRecord::EndExtn:
                if (!holds(r, GdsData::Int32, 1))
                    return false;
                (r.type == GdsRecord::BgnExtn ? out.shape.beginExtension : out.shape.endExtension) =
                    int32(r);
                break;
            case GdsRecord::Xy: {
                // A list longer than one record holds continues in the next XY record.
                if (!holds(r, GdsData::Int32, 2) || r.size % 8 != 0)
                    return failData(r.at);
                auto& points = out.shape.points;
                const std::size_t from = points.size();
                points.resize(from + static_cast<std::size_t>(r.size / 8));
                // Taken after the resize, which may have moved the points.
                GdsPoint* point = points.data() + from;
                // `i` counts 32-bit values, two to a point: 24 bytes are 6 values, so it takes 0,
                // 2 and 4 and fills 3 points.
                for (int i = 0; i < r.size / 4; i += 2, ++point)
                    *point = {int32(r, i), int32(r, i + 1)};
                break;
            }
            case GdsRecord::Sname:
                if (!holds(r, GdsData::Ascii, 1))
                    return false;
                out.cellName = asciiValue(r);
                break;
            case GdsRecord::ColRow:
                if (!holds(r, GdsData::Int16, 2))
                    return false;
                out.columns = int16(r, 0);
                out.rows = int16(r, 1);
                break;
            case GdsRecord::Strans:
                if (!holds(r, GdsData::BitArray, 1))
                    return false;
                out.strans = qFromBigEndian<std::uint16_t>(r.payload);
                break;
            case GdsRecord::Mag:
            case GdsRecord::Angle: {
                if (!holds(r, GdsData::Real8, 1))
                    return false;
                const double value = gdsRealValue(r.payload);
                if (r.type == GdsRecord::Mag) {
                    // Written as a negated range, so that a value that compares false with
                    // everything is refused too.
                    if (!(value > 0.0 && value < 1e9))
                        return fail(r.at, QStringLiteral("gives the magnification %1").arg(value));
                    out.magnification = value;
                } else {
                    if (!std::isfinite(value) || std::fabs(value) > 1e9)
                        return fail(r.at, QStringLiteral("gives the angle %1").arg(value));
                    out.angle = value;
                }
                break;
            }
            case GdsRecord::PropAttr:
                if (!holds(r, GdsData::Int16, 1))
                    return false;
                attribute = int16(r);
                attributeGiven = true;
                break;
            case GdsRecord::PropValue:
                // A count of 0 admits an empty property value, whereas a cell name needs at least
                // one byte.
                if (!holds(r, GdsData::Ascii, 0))
                    return false;
                if (!attributeGiven)
                    return fail(r.at, QStringLiteral("gives a property value without its "
                                                     "attribute"));
                out.shape.properties.push_back({attribute, asciiValue(r)});
                // An attribute serves one value; a second PROPVALUE without a new PROPATTR is a
                // fault.
                attributeGiven = false;
                break;
            default:
                if (beginsElement(r.type) || r.type == GdsRecord::EndStr ||
                    r.type == GdsRecord::BgnStr || r.type == GdsRecord::EndLib)
                    return fail(r.at, QStringLiteral("comes before the element's ENDEL"));
                break;
            }
        }
    }

    // Empty for references and nodes, which element() takes as the sign to read them outside the
    // cell's shapes.
    static std::optional<GdsShapeKind> shapeKindOf(GdsRecord type) {
        switch (type) {
        case GdsRecord::Boundary:
            return GdsShapeKind::Boundary;
        case GdsRecord::Box:
            return GdsShapeKind::Box;
        case GdsRecord::Path:
            return GdsShapeKind::Path;
        case GdsRecord::Text:
            return GdsShapeKind::Text;
        default:
            return std::nullopt;
        }
    }

    // The points draw on the library's shared block, not on the heap one list at a time. The
    // library holds that block by a shared pointer, which must live as long as the shapes do.
    GdsShape emptyShape(GdsShapeKind kind) const {
        return {kind, 0, 0, std::pmr::vector<GdsPoint>(library_.pointBlocks.get()), 0, 0, 0, 0, {}};
    }

    bool element(const Record& start, GdsCell& cell) {
        // A shape is read straight into its place in the cell, which drops it with the rest when
        // the file turns out broken; a reference or a node into a shape of its own.
        const std::optional<GdsShapeKind> kind = shapeKindOf(start.type);
        if (kind) {
            // The reference into the vector stays good because no other shape is added before this
            // one is done.
            GdsShape& shape = cell.shapes.emplace_back(emptyShape(*kind));
            // When plainShape() declines, it has changed neither the shape nor offset_, so
            // fields() can start afresh at the same record.
            if ((*kind == GdsShapeKind::Boundary || *kind == GdsShapeKind::Box) &&
                plainShape(shape))
                return checkShape(start, shape);
            Fields f(shape);
            return fields(f) && checkShape(start, shape);
        }
        // Takes the points and fields of an SREF, AREF or NODE. Its kind has no effect, since this
        // shape never enters the cell.
        GdsShape points = emptyShape(GdsShapeKind::Boundary);
        Fields f(points);
        if (!fields(f))
            return false;
        if (start.type != GdsRecord::Sref && start.type != GdsRecord::Aref)
            return true; // a node holds no shape
        const bool array = start.type == GdsRecord::Aref;
        const auto pointCount = points.points.size();
        if (!f.cellName)
            return fail(start.at, QStringLiteral("begins a reference without a cell name"));
        // A single reference has its origin alone; an array has its origin and the two points that
        // span its columns and rows, which reference() reads without checking again.
        if (pointCount != (array ? 3u : 1u))
            return fail(start.at,
                        QStringLiteral("begins a reference with %1 points").arg(pointCount));
        // Counts below 1 must stop here, because reference() divides by them.
        if (array && (f.columns < 1 || f.rows < 1))
            return fail(start.at, QStringLiteral("begins an array of %1 columns and %2 rows")
                                      .arg(f.columns)
                                      .arg(f.rows));
        reference(cell, start.at, f, array);
        return true;
    }

    // Most boundaries and boxes are the records LAYER, DATATYPE (or BOXTYPE), XY and ENDEL and
    // nothing else, each of its plainest size. Such a shape is taken in one step, as reading it
    // record by record would take it (and nothing in it can be at fault); false for any other,
    // which is then read record by record.
    bool plainShape(GdsShape& shape) {
        constexpr int Header = GdsRecordHeaderSize;
        constexpr int Short = Header + 2; // a record of one 16-bit value
        // A record's length, type and data type as the four bytes of its header read.
        constexpr auto header = [](int length, GdsRecord type, GdsData data) {
            // For a LAYER record of length 6 the upper half is 0x0006, followed by a byte each for
            // type and data type, so a single comparison checks all three.
            return std::uint32_t(length) << 16 | std::uint32_t(type) << 8 | std::uint32_t(data);
        };
        const char* at = bytes_.constData() + offset_;
        const qsizetype left = bytes_.size() - offset_;
        const auto headerAt = [at](qsizetype from) {
            return qFromBigEndian<std::uint32_t>(at + from);
        };
        // Three headers are about to be read, at 0, 6 and 12, so 2 * 6 + 4 = 16 bytes have to be
        // there first.
        if (left < 2 * Short + Header ||
            headerAt(0) != header(Short, GdsRecord::Layer, GdsData::Int16))
            return false;
        const std::uint32_t second = headerAt(Short);
        if (second != header(Short, GdsRecord::Datatype, GdsData::Int16) &&
            second != header(Short, GdsRecord::BoxType, GdsData::Int16))
            return false;
        const std::uint32_t xy = headerAt(2 * Short);
        const int xyLength = static_cast<int>(xy >> 16);
        // With 5 points the XY record takes 4 + 5 * 8 = 44 bytes, so ENDEL is expected at 12 + 44
        // = 56 and the whole shape is 60 bytes long.
        const qsizetype end = 2 * Short + xyLength; // where ENDEL is to begin
        // The length varies with the points, so only the lower half of the header is compared. The
        // order of the tests matters: the bytes left are checked before the header at `end` is
        // read.
        if ((xy & 0xFFFF) != (header(0, GdsRecord::Xy, GdsData::Int32) & 0xFFFF) ||
            xyLength < Header + 8 || (xyLength - Header) % 8 != 0 || left < end + Header ||
            headerAt(end) != header(Header, GdsRecord::EndEl, GdsData::None))
            return false;
        // Nothing is written before this point, which keeps the promise that a declined shape is
        // untouched. The values lie at 4 and 10, the points from 16 on.
        shape.layer = qFromBigEndian<std::int16_t>(at + Header);
        shape.datatype = qFromBigEndian<std::int16_t>(at + Short + Header);
        const char* data = at + 2 * Short + Header;
        shape.points.resize(static_cast<std::size_t>((xyLength - Header) / 8));
        for (GdsPoint& point : shape.points) {
            point = {qFromBigEndian<std::int32_t>(data), qFromBigEndian<std::int32_t>(data + 4)};
            data += 8;
        }
        // Steps over ENDEL as well, so that cell() goes on with the next element just as after
        // fields().
        offset_ += end + Header;
        return true;
    }

    // Runs for shapes from both ways of reading, since plainShape() accepts any list of one point
    // or more. The fault names the record that began the element.
    bool checkShape(const Record& start, const GdsShape& shape) {
        const auto pointCount = shape.points.size();
        switch (shape.kind) {
        case GdsShapeKind::Boundary:
        case GdsShapeKind::Box:
            // A closed outline repeats its first point, so a triangle, the smallest area, has 4.
            if (pointCount < 4)
                return fail(start.at,
                            QStringLiteral("begins a %1 of fewer than 4 points")
                                .arg(shape.kind == GdsShapeKind::Box ? QStringLiteral("box")
                                                                     : QStringLiteral("boundary")));
            return true;
        case GdsShapeKind::Path:
            if (pointCount < 1)
                return fail(start.at, QStringLiteral("begins a path without points"));
            if (shape.pathType != 0 && shape.pathType != 1 && shape.pathType != 2 &&
                shape.pathType != 4)
                return fail(start.at,
                            QStringLiteral("begins a path of end type %1").arg(shape.pathType));
            return true;
        case GdsShapeKind::Text:
            if (pointCount < 1)
                return fail(start.at, QStringLiteral("begins a text without its point"));
            return true;
        }
        return true;
    }

    // Expects what element() has checked: a cell name, one point or, for an array, three, and
    // counts of at least 1.
    void reference(GdsCell& cell, qsizetype at, const Fields& f, bool array) {
        GdsReference reference;
        reference.placement = {(f.strans & GdsMirrorBit) != 0, f.magnification, f.angle};
        reference.origin = f.shape.points[0];
        if (array) {
            reference.columns = f.columns;
            reference.rows = f.rows;
            const GdsPoint& o = f.shape.points[0];
            // The second point lies the full number of columns away from the origin: 4 columns
            // reaching from x 0 to 4000 step by 1000. Working in double keeps the difference of
            // two far-apart 32-bit coordinates from overflowing, and keeps steps that are not
            // whole.
            reference.columnStepX = (double(f.shape.points[1].x) - o.x) / f.columns;
            reference.columnStepY = (double(f.shape.points[1].y) - o.y) / f.columns;
            reference.rowStepX = (double(f.shape.points[2].x) - o.x) / f.rows;
            reference.rowStepY = (double(f.shape.points[2].y) - o.y) / f.rows;
        }
        // Both sizes are read before the push_back below, so they are the indices that this cell
        // and this reference will have.
        pending_.push_back(
            {static_cast<int>(library_.cells.size()), cell.references.size(), *f.cellName, at});
        cell.references.push_back(reference);
    }

    const QByteArray& bytes_;
    const QString& path_;
    // Where the next record begins; next() and plainShape() move it on.
    qsizetype offset_ = 0;
    // Empty as long as nothing is wrong; expectNext() depends on that.
    QString fault_;
    GdsLibrary library_;
    QHash<QByteArray, int> cellIndex_;
    std::vector<PendingReference> pending_;
};

} // namespace

// Names, properties and points are copied out of the bytes, so the library does not need them
// after the call.
Result<GdsLibrary> readGdsBytes(const QByteArray& bytes, const QString& path) {
    return Parser(bytes, path).run();
}

} // namespace crosmel
