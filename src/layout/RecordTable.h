#pragma once

#include <cstddef>
#include <deque>
#include <QtGlobal>
#include <type_traits>
#include <utility>

namespace crosmel {

// A table of at most Capacity records that grows as records are written, so that a layout of
// twelve areas holds twelve records rather than the whole capacity. A record above the highest
// one ever written reads as a fresh record, as in a table built whole up front; a written record
// keeps its contents when the counts drop below it. A deque only grows at its end, so a
// reference to one record stays valid while another is written.
template <class Record, int Capacity> class RecordTable {
public:
    // An index outside the table is a fault of the caller (an area's NoMask taken as a mask
    // index, for one): it ends the program with a message, in every build, rather than reading
    // or writing memory outside the table.
    template <typename Index, typename = std::enable_if_t<std::is_integral_v<Index>>>
    Record& operator[](Index index) {
        checkIndex(index);
        const auto i = static_cast<std::size_t>(index);
        if (i >= records_.size())
            records_.resize(i + 1);
        return records_[i];
    }

    template <typename Index, typename = std::enable_if_t<std::is_integral_v<Index>>>
    const Record& operator[](Index index) const {
        checkIndex(index);
        if (static_cast<std::size_t>(index) < records_.size())
            return records_[static_cast<std::size_t>(index)];
        static const Record fresh{};
        return fresh;
    }

    // True when a record at the index has been written, so that it may keep storage of its own.
    template <typename Index, typename = std::enable_if_t<std::is_integral_v<Index>>>
    bool holds(Index index) const {
        checkIndex(index);
        return static_cast<std::size_t>(index) < records_.size();
    }

    // Writes the whole record at the index: at the end of the table it is taken over as it is,
    // without a fresh record made first and then overwritten.
    template <typename Index, typename = std::enable_if_t<std::is_integral_v<Index>>>
    void set(Index index, Record record) {
        checkIndex(index);
        if (static_cast<std::size_t>(index) == records_.size())
            records_.push_back(std::move(record));
        else
            (*this)[index] = std::move(record);
    }

private:
    template <typename Index, typename = std::enable_if_t<std::is_integral_v<Index>>>
    static void checkIndex(Index index) {
        if (std::cmp_less(index, 0) || std::cmp_greater_equal(index, Capacity))
            qFatal("A record index of %lld lies outside the table of %d records.",
                   static_cast<long long>(index), Capacity);
    }

    std::deque<Record> records_;
};

} // namespace crosmel
