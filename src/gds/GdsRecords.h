#pragma once

#include <cstdint>
#include <QByteArray>

namespace crosmel {

// A GDSII stream is a sequence of records, each a big-endian 2-byte length (the whole record,
// header included), a record type and a data type, then its data.
enum class GdsRecord : std::uint8_t {
    Header = 0x00,
    BgnLib = 0x01,
    LibName = 0x02,
    Units = 0x03,
    EndLib = 0x04,
    BgnStr = 0x05,
    StrName = 0x06,
    EndStr = 0x07,
    Boundary = 0x08,
    Path = 0x09,
    Sref = 0x0A,
    Aref = 0x0B,
    Text = 0x0C,
    Layer = 0x0D,
    Datatype = 0x0E,
    Width = 0x0F,
    Xy = 0x10,
    EndEl = 0x11,
    Sname = 0x12,
    ColRow = 0x13,
    Node = 0x15,
    TextType = 0x16,
    String = 0x19,
    Strans = 0x1A,
    Mag = 0x1B,
    Angle = 0x1C,
    PathType = 0x21,
    PropAttr = 0x2B,
    PropValue = 0x2C,
    Box = 0x2D,
    BoxType = 0x2E,
    BgnExtn = 0x30,
    EndExtn = 0x31,
};

enum class GdsData : std::uint8_t {
    None = 0,
    BitArray = 1,
    Int16 = 2,
    Int32 = 3,
    Real4 = 4,
    Real8 = 5,
    Ascii = 6,
};

inline constexpr int GdsRecordHeaderSize = 4;
// The length field has 16 bits, so a record holds at most this many bytes of data.
inline constexpr int GdsMaxDataSize = 0xFFFF - GdsRecordHeaderSize;
// The STRANS bit that mirrors about the x axis before rotating.
inline constexpr std::uint16_t GdsMirrorBit = 0x8000;

// The eight-byte real of GDSII (sign, excess-64 exponent of 16, 56-bit fraction) as a double,
// and back; the value is rounded to the nearest the format can hold.
double gdsRealValue(const char* eightBytes);
QByteArray gdsRealBytes(double value);

} // namespace crosmel
