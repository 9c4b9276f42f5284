#pragma once

#include "simulation/LayerRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <QHashFunctions>
#include <QString>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace crosmel {

// The simulated window of the cut: column i stands at layout x = PickedX + i.
inline constexpr int ColumnCount = 600;

// One layer of a column as the structure keeps it: 16 bytes. Its title and type letter are
// those of the structure's look it names; a route has few of them and many layers. A plain
// record, so that the stacks and the history copy layers as memory; every field is given
// where a layer is made.
struct Layer {
    float Thickness;
    float Concentration;
    float Delta;
    std::uint32_t look : 31;
    std::uint32_t Exposed : 1;
};

static_assert(sizeof(Layer) == 16);
static_assert(std::is_trivial_v<Layer>);

using LayerStack = std::vector<Layer>; // bottom layer first

// The title and type letter that layers share.
struct LayerLook {
    QString Title;
    QString TypeLetter;
};

// The 600 columns of the cut, each a stack of layers, and the looks the layers name.
class SimColumns {
public:
    static constexpr std::size_t size() { return ColumnCount; }
    const LayerStack& operator[](std::size_t c) const { return stacks_[c]; }
    // A column reached for change forgets its kept height. Written only when it had one: the
    // parts of a run reach their columns side by side, and a flag written each time would
    // bounce its line of the cache between their threads.
    LayerStack& operator[](std::size_t c) {
        if (heightKept_[c])
            heightKept_[c] = false;
        return stacks_[c];
    }
    auto begin() const { return stacks_.begin(); }
    auto end() const { return stacks_.end(); }

    const QString& title(const Layer& layer) const { return looks_[layer.look].Title; }
    const QString& typeLetter(const Layer& layer) const { return looks_[layer.look].TypeLetter; }
    std::size_t lookCount() const { return looks_.size(); }
    const QString& lookTypeLetter(std::uint32_t look) const { return looks_[look].TypeLetter; }

    // The layer as a whole record, with its title and type letter.
    LayerRecord record(const Layer& layer) const {
        return {title(layer),      layer.Thickness,   layer.Concentration,
                layer.Delta,       typeLetter(layer), {},
                layer.Exposed != 0};
    }

    // Empty columns that know the same looks, to build a structure of the same run in.
    SimColumns withSameLooks() const {
        SimColumns columns;
        columns.looks_ = looks_;
        columns.index_ = index_;
        return columns;
    }

    // Empties every column into the memory the columns of `used` had, which keeps its looks and
    // gets these columns' memory, so that a structure is built again without allocating anew.
    void reuseColumnsOf(SimColumns& used) {
        for (std::size_t c = 0; c < ColumnCount; ++c) {
            stacks_[c].swap(used.stacks_[c]);
            stacks_[c].clear();
        }
        heightKept_ = {};
        used.heightKept_ = {};
    }

    // The column's height, its layers' thicknesses summed from the bottom up, as kept with it
    // by keepHeight; nothing once the column has been reached for change since.
    std::optional<float> keptHeight(std::size_t c) const {
        return heightKept_[c] ? std::optional<float>(heights_[c]) : std::nullopt;
    }
    // Keeps the column's height as it stands, which the caller has summed in that order.
    void keepHeight(std::size_t c, float height) {
        heights_[c] = height;
        heightKept_[c] = true;
    }

    // The index of the look with this title and type letter, if a layer has had it.
    std::optional<std::uint32_t> findLook(const QString& title, const QString& typeLetter) const {
        const auto found = index_.find({typeLetter, title});
        if (found == index_.end())
            return std::nullopt;
        return found->second;
    }

    // The index of the look with this title and type letter, made when it is new.
    std::uint32_t lookOf(const QString& title, const QString& typeLetter) {
        if (last_ < looks_.size() && looks_[last_].Title == title &&
            looks_[last_].TypeLetter == typeLetter)
            return last_;
        const std::pair<QString, QString> key{typeLetter, title};
        auto found = index_.find(key);
        if (found == index_.end()) {
            looks_.push_back({title, typeLetter});
            found = index_.emplace(key, static_cast<std::uint32_t>(looks_.size() - 1)).first;
        }
        last_ = found->second;
        return last_;
    }

private:
    std::array<LayerStack, ColumnCount> stacks_;
    std::array<float, ColumnCount> heights_{};
    std::array<bool, ColumnCount> heightKept_{};
    std::vector<LayerLook> looks_;
    // By type letter and title, each whole: no joined text, which two looks could share. A
    // standard map, whose insertion can run out of memory as any other step does; QHash's
    // insertion is noexcept and would end the program.
    struct LookHash {
        std::size_t operator()(const std::pair<QString, QString>& key) const noexcept {
            return qHashMulti(0, key.first, key.second);
        }
    };
    std::unordered_map<std::pair<QString, QString>, std::uint32_t, LookHash> index_;
    std::uint32_t last_ = 0;
};

} // namespace crosmel
