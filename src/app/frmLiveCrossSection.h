#pragma once

#include "app/SimulationPicture.h"
#include "layout/CutLine.h"
#include "program/LiveComparison.h"
#include "program/LiveCut.h"
#include "simulation/CrossSection.h"
#include "simulation/LatestRequestRunner.h"
#include "simulation/MaterialTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <QDockWidget>
#include <QImage>
#include <QStringList>
#include <vector>

class QCheckBox;
class QPushButton;
class QLabel;
class QListWidget;
class QRadioButton;
class QScrollArea;
class QSlider;

namespace crosmel {

class Dialogs;

// The live cross-section: the structure after the route's first k lines over the current cut,
// re-run from the start whenever the cut, the step or the documents change. The runs are made
// off the window's thread, one at a time, the latest request winning; nothing here is modal,
// and the route and the layout are only read.
class frmLiveCrossSection : public QDockWidget {
    Q_OBJECT
public:
    // Save picture asks through the dialogs, starting in the folder `pictureFolder` gives.
    frmLiveCrossSection(Dialogs& dialogs, std::function<QString()> pictureFolder,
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
    QImage picture() const { return shownImage(picture_); }

signals:
    void cutChanged();
    // A reference was set or cleared.
    void referenceChanged(bool set);
    // The user moved the step slider to step k (counted from 1; 0 before the first line).
    void stepChosen(int k);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void requestRun();
    void showResult(LiveResult result, std::optional<LiveComparison> compared);
    // Draws the student's structure, or the reference's when the toggle asks, with the
    // differing columns marked.
    void showPicture();
    // What the picture shows, and where its first column stands along the cut.
    const SimColumns& shownColumns() const;
    float shownStart() const;
    void showStepText();
    void Picture1_MouseMove(float x, float y);
    void moveCut(float dx, float dy);
    void cmdSavePicture_Click();

    Dialogs& dialogs_;
    std::function<QString()> pictureFolder_;

    LatestRequestRunner runner_;
    std::shared_ptr<CutLayout> layout_;
    QStringList route_;
    float coefficient_ = 0.5f;
    CutLine cut_;
    std::vector<MaterialType> materials_;
    std::optional<QStringList> typeLines_; // as last read
    QString typeFileError_;
    std::optional<LiveResult> result_;
    LiveComparisonState comparison_;
    std::optional<LiveComparison> compared_; // delivered with result_
    // The slider was left at the end by the user: it stays there when the route changes, also
    // after a stop moved it.
    bool followsEnd_ = true;
    // What the last run was asked for: the same request again runs nothing.
    std::optional<LiveRequest> lastRequest_;
    float maxHeight_ = 0.0f;
    CrossSectionImage picture_;
    ReadoutTexts readoutTexts_;

    QRadioButton* optHorizontal = nullptr;
    QRadioButton* optVertical = nullptr;
    QSlider* sldStep = nullptr;
    QLabel* lblStep = nullptr;
    QLabel* lblComparison = nullptr;
    QCheckBox* chkShowReference = nullptr;
    QScrollArea* scrPicture = nullptr;
    SimulationPicture* Picture1 = nullptr;
    QScrollArea* scrLegend = nullptr;
    QLabel* lblArea = nullptr;
    QLabel* lblHint = nullptr;
    QListWidget* lstMessages = nullptr;
    QPushButton* cmdSavePicture = nullptr;
};

} // namespace crosmel
