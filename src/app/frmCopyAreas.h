#pragma once

#include "app/AreaLists.h"
#include "layout/LayoutModel.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace crosmel {

// Chooses the areas that the area buffer holds for Paste. Ok or the close box keeps the
// choice; a confirmed Cancel drops it.
class frmCopyAreas : public AreaListsDialog {
    Q_OBJECT
public:
    frmCopyAreas(const LayoutModel& layout, const std::vector<std::int16_t>& AreaBuffer,
                 Dialogs& dialogs, QWidget* parent = nullptr);

    // Runs the dialog: the buffer chosen, or nothing after Cancel.
    std::optional<std::vector<std::int16_t>> chosenBuffer();
    // The buffer chosen so far; nothing while the dialog runs and after Cancel.
    const std::optional<std::vector<std::int16_t>>& kept() const { return kept_; }

private:
    void Form_Load(const std::vector<std::int16_t>& AreaBuffer);
    void keepChanges() override;
    void dropChanges() override { finished_ = true; }
    bool finished() const override { return finished_; }

    const LayoutModel& layout_;
    std::optional<std::vector<std::int16_t>> kept_;
    bool finished_ = false;

    QListWidget* ListAreas;
    QListWidget* ListAreasAll;
    QLabel* Label1;
    QLabel* Label2;
};

} // namespace crosmel
