/*
 * Appends big-endian GDSII records to one growing byte array; the public functions return the
 * builder, so a stream is written as a chain. Everything passes through record(), which adds the
 * length and the two type bytes. The caller keeps the order: library(), then for each cell cell(),
 * its elements and endCell(), and at last endLibrary(). Nothing checks that order, so malformed
 * streams can be built as well.
 */
#pragma once

#include "gds/GdsRecords.h"

#include <cstdint>
#include <initializer_list>
#include <QByteArray>
#include <QtEndian>

// Builds GDSII streams record by record, for cases that no other writer would make.
struct GdsBuilder {
    QByteArray data;

    GdsBuilder& record(crosmel::GdsRecord type, crosmel::GdsData kind,
                       const QByteArray& payload = {}) {
        // The length counts its own two bytes and the two type bytes: a payload of 2 gives 6, an
        // empty one 4. It has 16 bits, so a payload may have at most 65531 bytes.
        put<std::uint16_t>(static_cast<std::uint16_t>(4 + payload.size()));
        data.append(static_cast<char>(type));
        data.append(static_cast<char>(kind));
        data.append(payload);
        return *this;
    }
    GdsBuilder& shorts(crosmel::GdsRecord type, std::initializer_list<std::int16_t> values) {
        return record(type, crosmel::GdsData::Int16, pack(values));
    }
    GdsBuilder& longs(crosmel::GdsRecord type, std::initializer_list<std::int32_t> values) {
        return record(type, crosmel::GdsData::Int32, pack(values));
    }
    GdsBuilder& text(crosmel::GdsRecord type, QByteArray value) {
        // GDSII records have an even length, so "LIB" is stored as four bytes, the last one null.
        if (value.size() % 2)
            value.append('\0');
        return record(type, crosmel::GdsData::Ascii, value);
    }
    GdsBuilder& real(crosmel::GdsRecord type, double value) {
        return record(type, crosmel::GdsData::Real8, crosmel::gdsRealBytes(value));
    }

    // HEADER, BGNLIB, LIBNAME and UNITS of a library in nanometres.
    GdsBuilder& library(double metresPerUnit = 1e-9) {
        using crosmel::GdsRecord;
        shorts(GdsRecord::Header, {600});
        shorts(GdsRecord::BgnLib, {2026, 1, 1, 0, 0, 0, 2026, 1, 1, 0, 0, 0});
        text(GdsRecord::LibName, "LIB");
        // One record holds both reals: the database unit in user units, then in metres.
        return record(GdsRecord::Units, crosmel::GdsData::Real8,
                      crosmel::gdsRealBytes(1e-3) + crosmel::gdsRealBytes(metresPerUnit));
    }
    GdsBuilder& cell(const QByteArray& name) {
        shorts(crosmel::GdsRecord::BgnStr, {2026, 1, 1, 0, 0, 0, 2026, 1, 1, 0, 0, 0});
        return text(crosmel::GdsRecord::StrName, name);
    }
    // The points are written as given; a closed outline needs its first vertex repeated by the
    // caller, as square() does.
    GdsBuilder& boundary(std::int16_t layer, std::int16_t datatype,
                         std::initializer_list<std::int32_t> xy) {
        using crosmel::GdsRecord;
        record(GdsRecord::Boundary, crosmel::GdsData::None);
        shorts(GdsRecord::Layer, {layer});
        shorts(GdsRecord::Datatype, {datatype});
        longs(GdsRecord::Xy, xy);
        return endElement();
    }
    GdsBuilder& square(std::int16_t layer, std::int32_t x, std::int32_t y, std::int32_t side) {
        return boundary(layer, 0, {x, y, x + side, y, x + side, y + side, x, y + side, x, y});
    }
    GdsBuilder& sref(const QByteArray& name, std::int32_t x, std::int32_t y) {
        using crosmel::GdsRecord;
        record(GdsRecord::Sref, crosmel::GdsData::None);
        text(GdsRecord::Sname, name);
        longs(GdsRecord::Xy, {x, y});
        return endElement();
    }
    GdsBuilder& aref(const QByteArray& name, std::int16_t columns, std::int16_t rows,
                     std::int32_t step) {
        using crosmel::GdsRecord;
        record(GdsRecord::Aref, crosmel::GdsData::None);
        text(GdsRecord::Sname, name);
        shorts(GdsRecord::ColRow, {columns, rows});
        // The origin, then the points one full step beyond the last column and the last row: 3
        // columns and 2 rows at step 100 give (0,0), (300,0), (0,200).
        longs(GdsRecord::Xy, {0, 0, columns * step, 0, 0, rows * step});
        return endElement();
    }
    GdsBuilder& endElement() { return record(crosmel::GdsRecord::EndEl, crosmel::GdsData::None); }
    GdsBuilder& endCell() { return record(crosmel::GdsRecord::EndStr, crosmel::GdsData::None); }
    GdsBuilder& endLibrary() { return record(crosmel::GdsRecord::EndLib, crosmel::GdsData::None); }

private:
    template <typename T> void put(T value) {
        char raw[sizeof(T)];
        qToBigEndian(value, raw);
        data.append(raw, sizeof(T));
    }
    // Packs the values without gaps, high byte first whatever the host's order: the 16-bit 600
    // becomes the bytes 02 58 in hexadecimal.
    template <typename T> QByteArray pack(std::initializer_list<T> values) {
        QByteArray bytes;
        for (const T value : values) {
            char raw[sizeof(T)];
            qToBigEndian(value, raw);
            bytes.append(raw, sizeof(T));
        }
        return bytes;
    }
};
