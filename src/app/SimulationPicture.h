#pragma once

#include "simulation/CrossSection.h"
#include "simulation/MaterialTypes.h"

#include <functional>
#include <optional>
#include <QImage>
#include <QWidget>
#include <vector>

namespace crosmel {

// A cross-section picture: shows the drawing it was given, which it keeps between repaints,
// and reports mouse moves in pixels. Used by the simulation window and the live panel.
class SimulationPicture final : public QWidget {
public:
    SimulationPicture(const CrossSectionImage& picture,
                      std::function<void(float, float)> mouseMoved, QWidget* parent);

    // The drawing changed, perhaps its size too.
    void imageChanged();
    // The columns marked by a band above the drawing, as those that differ from a reference;
    // with nothing the drawing has no room above it. Mouse moves are reported in the drawing's
    // pixels either way.
    void setColumnMarks(std::optional<std::vector<int>> columns);
    // Where the drawing's 600 columns are spread, for the marks: from pixel x, this wide.
    void setColumnSpread(int x, int width);
    // The rows above the drawing: the band and a gap under it, while there are marks.
    int markRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The frame that shows the keyboard focus comes and goes with it.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const CrossSectionImage& picture_;
    std::function<void(float, float)> mouseMoved_;
    std::optional<std::vector<int>> marks_;
    int spreadX_ = 0;
    int spreadWidth_ = ColumnCount;
};

// The picture in the colours it is shown in, as the toolkit's image.
QImage shownImage(const CrossSectionImage& picture);

// Fills an empty widget with the legend of the material types: one row per type with its
// colour, its letter and its description, under the title "Material types".
void fillMaterialLegend(QWidget* widget, const std::vector<MaterialType>& legend);

} // namespace crosmel
