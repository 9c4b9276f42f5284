#pragma once

#include "layout/CutLine.h"
#include "layout/LayoutModel.h"
#include "simulation/CrossSection.h"
#include "simulation/MaterialTypes.h"
#include "simulation/StepEngine.h"

#include <optional>
#include <QDialog>
#include <QImage>
#include <QStringList>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace crosmel {

class Dialogs;

// What a simulation runs on: the route lines, the layout with the cut (the horizontal line
// y = cutY, the first column at x = cutX), the under-go coefficient and the material type file.
struct SimulationInput {
    QStringList route;
    const LayoutModel& layout;
    float cutX = 0.0f;
    float cutY = 0.0f;
    float coefficient = 0.5f;
    QString typeFilePath;
    QString pictureFolder; // where Save picture starts
};

// The window in which the route is executed over the cut: the cross-section picture with the
// readout under the mouse, the legend of the material types, the step counter, the next two
// route lines, and Next, Pause, Run, Exit and Save picture. Opened modally by the start
// command once a cut point has been picked.
class frmSimulation : public QDialog {
    Q_OBJECT
public:
    frmSimulation(const SimulationInput& input, Dialogs& dialogs, QWidget* parent = nullptr);

    bool blnPaused = true;
    float MaxHeight = 0.0f;

protected:
    void done(int result) override;

private:
    void createControls();
    void Form_Load(const SimulationInput& input);
    void cmdNext_Click();
    void cmdStart_Click();
    void cmdPause_Click();
    void cmdSavePicture_Click();
    void VScroll_Change();
    void Picture1_MouseMove(float x, float y);
    void DoStep();
    void Repaint();
    // The picture's name for a screen reader: the cut, the steps made, the materials shown.
    void describePicture();
    void showLines(int current);
    void finishIfDone();
    bool mayStartStep() const;
    MissingMaskAnswer askMissingMask(const QString& maskName);

    QStringList route_;
    CutLine cut_;
    QString pictureFolder_;
    Dialogs& dialogs_;
    std::optional<StepEngine> engine_;
    std::vector<MaterialType> SimMaterials;
    ReadoutTexts readoutTexts_;
    CrossSectionImage picture_;
    bool stepInProgress_ = false; // a Next step or a Run is being served

    QWidget* Picture1 = nullptr;
    QScrollBar* VScroll = nullptr;
    QProgressBar* pbProgressBar = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdPause = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdSavePicture = nullptr;
    QWidget* Legend = nullptr;
    QLabel* lblCurrent = nullptr;
    QLabel* lblNext = nullptr;
    QLabel* lblArea = nullptr;
};

} // namespace crosmel
