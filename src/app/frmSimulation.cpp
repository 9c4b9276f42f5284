/*
 * Executes the route line by line over the cut and shows the growing cross-section in a dialog.
 * The progress bar is also the step counter: Next and Run raise it first, then DoStep executes the
 * line it points to and takes the count back if that line was not executed. Repaint redraws the
 * picture from the engine's columns after each step and each scroll. Run serves events between its
 * steps, so Pause and closing the window reach it through blnPaused, while stepInProgress_ keeps a
 * second step from starting inside the first.
 */
#include "app/frmSimulation.h"

#include "app/SaveCrossSection.h"
#include "app/SimulationPicture.h"
#include "program/ProgramNames.h"
#include "program/StepAnimation.h"
#include "program/StringTable.h"
#include "simulation/CrossSectionSummary.h"
#include "simulation/CutGeometry.h"
#include "simulation/RouteRun.h"
#include "ui/Dialogs.h"

#include <algorithm>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace crosmel {

namespace {

constexpr int PictureWidth = ColumnCount;
// Also the visible height that the scroll range is worked out from, so the picture and the bar
// have to share this constant.
constexpr int PictureHeight = 338;

// An index outside the route gives an empty text. This lets showLines ask for the line after the
// last one.
QString lineAt(const QStringList& route, int index) {
    return index >= 0 && index < route.size() ? route[index] : QString();
}

} // namespace

frmSimulation::frmSimulation(const SimulationInput& input, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      route_(input.route), pictureFolder_(input.pictureFolder), dialogs_(dialogs),
      picture_(PictureWidth, PictureHeight) {
    setObjectName(QStringLiteral("frmSimulation"));
    setWindowTitle(QStringLiteral("Simulation"));
    // The controls come first, because Form_Load sets their texts, ranges and states.
    createControls();
    Form_Load(input);
}

void frmSimulation::createControls() {
    Picture1 = new SimulationPicture(
        picture_, [this](float x, float y) { Picture1_MouseMove(x, y); }, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Tab reaches the picture, whose name tells a screen reader what it shows, and the bar
    // that scrolls it.
    Picture1->setFocusPolicy(Qt::StrongFocus);
    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    VScroll->setFocusPolicy(Qt::StrongFocus);
    VScroll->setAccessibleName(QStringLiteral("Height shown"));
    VScroll->setPageStep(10);
    pbProgressBar = new QProgressBar(this);
    pbProgressBar->setObjectName(QStringLiteral("pbProgressBar"));
    pbProgressBar->setAccessibleName(QStringLiteral("Steps made"));
    pbProgressBar->setTextVisible(false);
    lblCurrent = new QLabel(this);
    lblCurrent->setObjectName(QStringLiteral("lblCurrent"));
    lblNext = new QLabel(this);
    lblNext->setObjectName(QStringLiteral("lblNext"));
    lblArea = new QLabel(this);
    lblArea->setObjectName(QStringLiteral("lblArea"));
    lblArea->setWordWrap(true); // it grows downwards with its text

    const auto button = [this](const char* name, const char* design) {
        auto* b = new QPushButton(QString::fromLatin1(design), this);
        b->setObjectName(QString::fromLatin1(name));
        // Qt makes buttons in a dialog auto-default, so a focused one would take the Enter key.
        // Switched off here, Enter is left to cmdNext, the default button.
        b->setAutoDefault(false);
        return b;
    };
    cmdNext = button("cmdNext", "&Next");
    cmdNext->setDefault(true);
    cmdPause = button("cmdPause", "&Pause");
    cmdStart = button("cmdStart", "&Run");
    cmdExit = button("cmdExit", "&Exit");
    cmdSavePicture = button("cmdSavePicture", "Save picture...");
    cmdSavePicture->setEnabled(false);
    Legend = new QWidget(this);
    Legend->setObjectName(QStringLiteral("Legend"));

    auto* grid = new QGridLayout(this);
    // The window follows the size its contents ask for, so it grows when the wrapped text of
    // lblArea needs more lines.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(Picture1, 0, 0, 1, 4);
    grid->addWidget(VScroll, 0, 4);
    grid->addWidget(lblArea, 1, 0, 1, 5);
    grid->addWidget(pbProgressBar, 2, 0, 1, 5);
    grid->addWidget(lblCurrent, 3, 0, 1, 5);
    grid->addWidget(lblNext, 4, 0, 1, 5);
    grid->addWidget(cmdNext, 5, 0);
    grid->addWidget(cmdPause, 5, 1);
    grid->addWidget(cmdStart, 5, 2);
    grid->addWidget(cmdExit, 5, 3);
    grid->addWidget(cmdSavePicture, 5, 5);
    grid->addWidget(Legend, 0, 5, 5, 1, Qt::AlignTop);

    connect(cmdNext, &QPushButton::clicked, this, &frmSimulation::cmdNext_Click);
    connect(cmdPause, &QPushButton::clicked, this, &frmSimulation::cmdPause_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmSimulation::cmdStart_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdSavePicture, &QPushButton::clicked, this, &frmSimulation::cmdSavePicture_Click);
    connect(VScroll, &QScrollBar::valueChanged, this, &frmSimulation::VScroll_Change);
}

// Creates the engine before anything else, since Repaint and describePicture use it without a
// test. After that come the material types, the texts and the first picture.
void frmSimulation::Form_Load(const SimulationInput& input) {
    engine_.emplace(input.layout, BuildMaskCrossings(input.layout, input.cutY), input.cutX,
                    input.coefficient);
    readoutTexts_ = {Text(3406), Text(3407)};
    // An unreadable type file is reported but does not keep the window from opening; the materials
    // and the legend are then built from an empty list of lines.
    const Result<QStringList> typeFile = readTypeFile(input.typeFilePath);
    if (const Fault* fault = std::get_if<Fault>(&typeFile))
        dialogs_.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
    const QStringList* typeLines = std::get_if<QStringList>(&typeFile);
    const QStringList lines = typeLines ? *typeLines : QStringList();
    SimMaterials = simulationMaterialTypes(lines);
    fillMaterialLegend(Legend, legendMaterialTypes(lines));

    cmdNext->setText(Text(3027));
    cmdPause->setText(Text(3028));
    cmdStart->setText(Text(3029));
    cmdExit->setText(Text(3030));
    cmdPause->setEnabled(false);

    // The value counts executed lines, from 0 to the size of the route. The start command refuses
    // an empty route, so the maximum is at least 1.
    pbProgressBar->setRange(0, static_cast<int>(route_.size()));
    pbProgressBar->setValue(0);
    pbProgressBar->setToolTip(Text(3031));
    lblCurrent->setToolTip(Text(3032));
    lblNext->setToolTip(Text(3033));
    showLines(0);

    blnPaused = true;
    MaxHeight = 0.0f;
    VScroll->setEnabled(false);
    // Set before Repaint, which names the cut in the picture's accessible name.
    cut_ = CutLine{input.cutX, input.cutY};
    Repaint();
    // The default button has the focus at first, as before the picture took Tab stops.
    cmdNext->setFocus();
}

// Closing, accepting and rejecting a QDialog all end here, which makes it the one place to stop a
// run.
void frmSimulation::done(int result) {
    // A run in progress stops after its step once the window is closed.
    blnPaused = true;
    QDialog::done(result);
}

void frmSimulation::showLines(int current) {
    lblCurrent->setText(lineAt(route_, current));
    lblNext->setText(lineAt(route_, current + 1));
}

// Must be called after DoStep, which may have taken the count back. With a full counter no line is
// left, so only Exit stays useful and gets the focus.
void frmSimulation::finishIfDone() {
    if (pbProgressBar->value() != pbProgressBar->maximum())
        return;
    cmdNext->setEnabled(false);
    cmdPause->setEnabled(false);
    cmdStart->setEnabled(false);
    cmdExit->setFocus();
}

bool frmSimulation::mayStartStep() const {
    // A click queued behind a step (a double click, Enter held) can arrive while the step's
    // messages or the events after it are served: it must neither start a step inside another
    // nor run the last line again once the counter is full.
    return !stepInProgress_ && pbProgressBar->value() < pbProgressBar->maximum();
}

void frmSimulation::cmdNext_Click() {
    if (!mayStartStep())
        return;
    stepInProgress_ = true;
    // Raised before DoStep, which works out the line to execute from this value.
    pbProgressBar->setValue(pbProgressBar->value() + 1);
    DoStep();
    finishIfDone();
    stepInProgress_ = false;
    // The flag is already cleared, so a click served here starts an ordinary new step after this
    // one is complete.
    QApplication::processEvents();
}

void frmSimulation::cmdStart_Click() {
    if (!mayStartStep())
        return;
    stepInProgress_ = true;
    cmdPause->setEnabled(true);
    cmdPause->setFocus();
    cmdNext->setEnabled(false);
    cmdStart->setEnabled(false);
    blnPaused = false;
    // With 5 lines and 2 already done, this executes the lines at indexes 2, 3 and 4. It ends
    // early once blnPaused is set by Pause, by closing the window or by a line that was not
    // executed.
    while (pbProgressBar->value() < pbProgressBar->maximum() && !blnPaused) {
        pbProgressBar->setValue(pbProgressBar->value() + 1);
        DoStep();
        // Pause, Exit, the scroll bar and the readout are served between steps.
        QApplication::processEvents();
    }
    // When Pause was clicked during the last step, cmdPause_Click has enabled Next and Run again;
    // this call disables them.
    finishIfDone();
    stepInProgress_ = false;
}

// Also called by DoStep to end a run after a line that was not executed. The focus moves to Next
// before Pause is disabled, so it is not lost with the button.
void frmSimulation::cmdPause_Click() {
    cmdNext->setEnabled(true);
    cmdNext->setFocus();
    cmdPause->setEnabled(false);
    cmdStart->setEnabled(true);
    blnPaused = true;
}

// Called by the engine in the middle of a step. Retry goes on without the mask; any other answer
// stops.
MissingMaskAnswer frmSimulation::askMissingMask(const QString& maskName) {
    const MessageResult answer =
        dialogs_.message(missingMaskText(maskName, missingMaskTableTexts()), Text(3036),
                         MessageIcon::None, MessageButtons::RetryCancel);
    return answer == MessageResult::Retry ? MissingMaskAnswer::SkipMask : MissingMaskAnswer::Stop;
}

void frmSimulation::DoStep() {
    const int k = pbProgressBar->value() - 1;
    showLines(k + 1);
    const StepResult result = engine_->executeLine(
        lineAt(route_, k), [this](const QString& name) { return askMissingMask(name); });
    if (result.throughSubstitution) {
        dialogs_.message(ThroughSubstitutionText, ThroughSubstitutionTitle, MessageIcon::Stop,
                         MessageButtons::Ok);
    }
    // The error is read only for this outcome. Any other outcome but Executed gets no message
    // here, yet is still taken back below.
    if (result.outcome == StepResult::Outcome::NotExecutable) {
        dialogs_.message(stepErrorText(*result.error, k + 1), Text(3036), MessageIcon::Exclamation,
                         MessageButtons::Ok);
    }
    Repaint();
    if (result.outcome != StepResult::Outcome::Executed) {
        // The line stays the next step; a run stops here.
        pbProgressBar->setValue(std::max(0, pbProgressBar->value() - 1));
        // Repaint has described the picture with the raised counter, so the description is made
        // again with the corrected one.
        describePicture();
        showLines(pbProgressBar->value());
        cmdPause_Click();
    }
}

void frmSimulation::VScroll_Change() {
    Repaint();
}

void frmSimulation::Repaint() {
    const int v = VScroll->value();
    // The qualified name is needed, because inside the class MaxHeight is the member and hides the
    // function.
    if (engine_->structureReady())
        MaxHeight = crosmel::MaxHeight(engine_->columns());
    // Until the first step the columns are empty and only the background is drawn.
    drawCrossSection(picture_, engine_->columns(), SimMaterials, MaxHeight, v);
    Picture1->update();
    // What the readout named may be gone or elsewhere now; the pointer's next move says anew.
    if (!lblArea->text().isEmpty())
        lblArea->setText(QStringLiteral(" "));
    describePicture();
    // Saving and scrolling make sense only with a structure, so both stay disabled until the
    // engine has one.
    if (!engine_->structureReady())
        return;
    cmdSavePicture->setEnabled(true);
    if (const std::optional<ScrollRange> range = scrollRangeFor(MaxHeight, PictureHeight)) {
        VScroll->setEnabled(true);
        VScroll->setMinimum(0);
        // If the new maximum lies below the current value, Qt lowers the value and signals it.
        // VScroll_Change then repaints at the new offset.
        VScroll->setMaximum(range->maximum);
        VScroll->setPageStep(range->largeChange);
        VScroll->setSingleStep(1);
    }
}

void frmSimulation::describePicture() {
    Picture1->setAccessibleName(crossSectionSummary(
        cut_, pbProgressBar->value(), static_cast<int>(route_.size()), engine_->columns()));
}

void frmSimulation::cmdSavePicture_Click() {
    // The structure as the window draws it, with the legend, axes and a title proposed.
    const QString title =
        stepTitle(defaultPictureTitle({}, cut_), pbProgressBar->value(), pbProgressBar->maximum());
    saveCrossSectionPicture(dialogs_, pictureFolder_, engine_->columns(), SimMaterials,
                            {{true, true, true, title, 0, 0}, 0.0f, false, engine_->pickedX()});
}

// The scroll value is passed along because the pointer's y refers only to the part being shown.
// When there is no readout for the position, the label keeps its text.
void frmSimulation::Picture1_MouseMove(float x, float y) {
    if (!engine_->structureReady())
        return;
    if (const std::optional<QString> text =
            readoutText(engine_->columns(), MaxHeight, engine_->pickedX(), x, y, VScroll->value(),
                        readoutTexts_)) {
        lblArea->setText(*text);
    }
}

} // namespace crosmel
