#pragma once

#include <QString>

namespace crosmel {

// One layer of a column; the same record carries the values of a step read from a route line.
struct LayerRecord {
    QString Title;
    float Thickness = 0.0f;
    float Concentration = 0.0f;
    float Delta = 0.0f;
    QString TypeLetter;
    QString ResistTitle; // MASK step: the photoresist to expose
    bool Exposed = false;
};

// True when a and b agree exactly in title, type letter, thickness, concentration and delta.
inline bool SameLayer(const LayerRecord& a, const LayerRecord& b) {
    return a.Title == b.Title && a.TypeLetter == b.TypeLetter && a.Thickness == b.Thickness &&
           a.Concentration == b.Concentration && a.Delta == b.Delta;
}

} // namespace crosmel
