#pragma once

#include "app/SaveCrossSection.h"
#include "app/SimulationPicture.h"
#include "layout/CutLine.h"
#include "program/LiveComparison.h"
#include "program/LiveCut.h"
#include "simulation/CrossSection.h"
#include "simulation/LatestRequestRunner.h"
#include "simulation/MaterialTypes.h"
#include "simulation/PictureReadout.h"

#include <functional>
#include <memory>
#include <optional>
#include <QDockWidget>
#include <QImage>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QLabel;
class QListWidget;
class QRadioButton;
class QScrollArea;
class QSlider;

namespace crosmel {

class Dialogs;
class SettingsStore;

// The live cross-section: the structure after the route's first k lines over the current cut.
// The whole route is run again from the start whenever the cut or the documents change, and
// every step's structure is kept from that run, so that moving the step slider runs nothing
// (unless a reference is compared at the new step). The runs are made
// off the window's thread, one at a time, the latest request winning; nothing here is modal,
// and the route and the layout are only read.
class frmLiveCrossSection : public QDockWidget {
    Q_OBJECT
public:
    // Save picture asks through the dialogs, starting in the folder `pictureFolder` gives; the
    // pictures' titles name the route file `routeFile` gives. The vertical exaggeration is kept
    // in the settings.
    frmLiveCrossSection(Dialogs& dialogs, SettingsStore& settings,
                        std::function<QString()> pictureFolder, std::function<QString()> routeFile,
                        QWidget* parent = nullptr);

    // The documents the cut runs over; the slider keeps its step, or stays at the end. The
    // layout is copied, and the cut run again, only when something changed.
    void setDocuments(const LayoutModel& layout, QStringList route, float undergoCoefficient);
    // The material types the picture is drawn in, read from the type file.
    void setTypeFile(const QString& path);

    const CutLine& cut() const { return cut_; }
    void setCut(const CutLine& cut);

    // Compares every run with the reference from now on; a key also takes the cut and the
    // slider to its own cut and step.
    void setReference(LiveReference reference, const std::optional<KeyPlace>& place);
    // Ends the comparison.
    void clearReference();
    bool hasReference() const { return comparison_.reference() != nullptr; }
    // How the last delivered run compared; nothing without a reference.
    const std::optional<LiveComparison>& comparison() const { return compared_; }

    // A run is in flight or waiting; the last delivered result.
    bool running() const { return runner_.busy(); }
    long long runsStarted() const { return runner_.started(); }
    const std::optional<LiveResult>& result() const { return result_; }
    // The step whose structure the picture shows: the slider's, or the line the run stopped at.
    int shownStep() const { return shownStep_; }
    // The structure's picture as saved without options; the picture as shown, with its axes,
    // and where its parts are.
    QImage picture() const;
    QImage shownPicture() const { return shownImage(picture_); }

    // "Save animation...": the steps of the route over the cut, from before the first to the
    // last (or the stop), as an animated PNG, with the choices of Save picture.
    void saveAnimation();
    const std::optional<PictureLayout>& shownLayout() const { return shownLayout_; }

signals:
    void cutChanged();
    // A reference was set or cleared.
    void referenceChanged(bool set);
    // The panel needs another size at least, to show all of its controls (a new legend).
    void smallestSizeChanged();
    // The step slider went to step k (counted from 1; 0 before the first line): moved by the
    // user, or to the line at which the run stopped.
    void stepChosen(int k);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void requestRun();
    void showResult(LiveResult result, std::optional<LiveComparison> compared);
    // Shows the last result's structure at the slider's step, which the result keeps.
    void showStep();
    // Draws the student's structure, or the reference's when the toggle asks, with the
    // differing columns marked.
    void showPicture();
    // What the picture shows, and where its first column stands along the cut.
    const SimColumns& shownColumns() const;
    float shownStart() const;
    void showStepText();
    void showCutText();
    void showMessages();
    void redrawPicture();
    float exaggeration() const;
    void cboExaggeration_Click();
    void Picture1_MouseMove(float x, float y);
    void moveCut(float dx, float dy);
    void cmdSavePicture_Click();
    // What Save picture starts from: what the panel shows, titled so.
    ShownPicture savingStart(const QString& title) const;
    // The pictures' title: the route file and the cut.
    QString pictureTitle() const;

    Dialogs& dialogs_;
    SettingsStore& settings_;
    std::function<QString()> pictureFolder_;
    std::function<QString()> routeFile_;

    // The memory of the result shown before the last one, which the next run builds in; made
    // before the runner, whose run in flight it may still be handed to.
    LiveRoom spareRoom_;
    LatestRequestRunner runner_;
    std::shared_ptr<CutLayout> layout_;
    QStringList route_;
    std::shared_ptr<const std::vector<ReadStepLine>> readRoute_; // route_, read
    float coefficient_ = 0.5f;
    CutLine cut_;
    std::vector<MaterialType> materials_;
    std::optional<QStringList> typeLines_; // as last read
    QString typeFileError_;
    std::optional<LiveResult> result_;
    const SimColumns* shown_ = nullptr; // the result's structure at shownStep_
    int shownStep_ = 0;
    LiveComparisonState comparison_;
    std::optional<LiveComparison> compared_; // delivered with result_
    // The slider was left at the end by the user: it stays there when the route changes, also
    // after a stop moved it.
    bool followsEnd_ = true;
    // What the last run was asked for: the same request again runs nothing.
    std::optional<LiveRequest> lastRequest_;
    CrossSectionImage picture_;
    std::optional<PictureLayout> shownLayout_;
    bool redrawPending_ = false;

    QLabel* lblCut = nullptr;
    QRadioButton* optHorizontal = nullptr;
    QRadioButton* optVertical = nullptr;
    QSlider* sldStep = nullptr;
    QLabel* lblStep = nullptr;
    QLabel* lblComparison = nullptr;
    QCheckBox* chkShowReference = nullptr;
    QComboBox* cboExaggeration = nullptr;
    QScrollArea* scrPicture = nullptr;
    SimulationPicture* Picture1 = nullptr;
    QScrollArea* scrLegend = nullptr;
    QLabel* lblArea = nullptr;
    QListWidget* lstMessages = nullptr;
    QPushButton* cmdSavePicture = nullptr;
};

} // namespace crosmel
