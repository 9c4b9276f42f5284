#pragma once

#include "app/AreaLists.h"
#include "layout/LayoutModel.h"

#include <cstdint>
#include <vector>

namespace crosmel {

// Chooses the areas that the area buffer holds for Paste. Ok or the close box keeps the
// choice; a confirmed Cancel leaves the buffer as it was.
class frmCopyAreas : public AreaListsDialog {
    Q_OBJECT
public:
    frmCopyAreas(const LayoutModel& layout, std::vector<std::int16_t>& AreaBuffer, Dialogs& dialogs,
                 QWidget* parent = nullptr);

private:
    void Form_Load();
    void keepChanges() override;
    void dropChanges() override { finished_ = true; }
    bool finished() const override { return finished_; }

    const LayoutModel& layout_;
    std::vector<std::int16_t>& AreaBuffer;
    bool finished_ = false;

    QListWidget* ListAreas;
    QListWidget* ListAreasAll;
    QLabel* Label1;
    QLabel* Label2;
};

} // namespace crosmel
