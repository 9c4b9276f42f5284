#include "app/frmLiveCrossSection.h"

#include "app/SaveCrossSection.h"
#include "app/SavePath.h"
#include "app/SimulationPicture.h"
#include "base/WholeFile.h"
#include "program/ProgramNames.h"
#include "program/StepAnimation.h"
#include "simulation/CrossSectionSummary.h"
#include "ui/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace crosmel {

namespace {

const QString ExaggerationKey = QStringLiteral("LiveExaggeration");

// The smallest picture that still holds the axes and a readable structure.
constexpr int SmallestPictureWidth = 240;
constexpr int SmallestPictureHeight = 90;
// The legend beside it shows this many types at least before it scrolls.
constexpr int LegendRowsShownWhole = 8;
// How long each step of a saved animation is shown, as the batch mode's default.
constexpr int AnimationFrameMs = 700;

// The picture's scroll area asks for a height of its own, not the picture's, which follows
// the area's size.
class PictureScrollArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return {SmallestPictureWidth * 2, 200}; }
};

// The message list says so while it is empty, rather than look like a box to type into.
class MessageList final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void paintEvent(QPaintEvent* event) override {
        QListWidget::paintEvent(event);
        if (count() > 0)
            return;
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(viewport()->rect().adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("No messages from the run"));
    }
};

} // namespace

inline const QString MoveCutHint =
    QStringLiteral("Drag the cut's marker on the layout, or Ctrl+drag anywhere, to move the cut; "
                   "the arrow keys move it while the picture has the focus.");

frmLiveCrossSection::frmLiveCrossSection(Dialogs& dialogs, SettingsStore& settings,
                                         std::function<QString()> pictureFolder,
                                         std::function<QString()> routeFile, QWidget* parent)
    : QDockWidget(QStringLiteral("Live cross-section"), parent), dialogs_(dialogs),
      settings_(settings), pictureFolder_(std::move(pictureFolder)),
      routeFile_(std::move(routeFile)), picture_(SmallestPictureWidth, 1) {
    setObjectName(QStringLiteral("LiveCrossSection"));
    createControls();
}

void frmLiveCrossSection::createControls() {
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    // Close rows leave the picture the height on a small window.
    column->setContentsMargins(6, 2, 6, 4);
    column->setSpacing(3);

    // The header: the cut, its direction, the step shown.
    auto* choices = new QHBoxLayout;
    lblCut = new QLabel(body);
    lblCut->setObjectName(QStringLiteral("lblCut"));
    // Room for any cut, so that the panel's smallest width stays as the cut moves.
    lblCut->setMinimumWidth(lblCut->fontMetrics().horizontalAdvance(
        QStringLiteral("Cut at 10000,10000, to the right")));
    optHorizontal = new QRadioButton(QStringLiteral("Horizontal"), body);
    optHorizontal->setObjectName(QStringLiteral("optHorizontal"));
    optHorizontal->setChecked(true);
    optVertical = new QRadioButton(QStringLiteral("Vertical"), body);
    optVertical->setObjectName(QStringLiteral("optVertical"));
    auto* group = new QButtonGroup(body);
    group->addButton(optHorizontal);
    group->addButton(optVertical);
    choices->addWidget(lblCut);
    choices->addWidget(optHorizontal);
    choices->addWidget(optVertical);
    // The step is named on the row of the choices, so that the picture gets the height; the
    // label gives up its text before a control is pushed out of reach.
    lblStep = new QLabel(body);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblStep->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    choices->addSpacing(12);
    choices->addWidget(lblStep, 1);
    auto* scaleLabel = new QLabel(QStringLiteral("Vertical scale:"), body);
    choices->addWidget(scaleLabel);
    cboExaggeration = new QComboBox(body);
    cboExaggeration->setObjectName(QStringLiteral("cboExaggeration"));
    cboExaggeration->setToolTip(
        QStringLiteral("How tall a thickness unit is drawn: fit to the panel, or as many times "
                       "the width of a layout unit"));
    for (const ExaggerationChoice& choice : exaggerationChoices())
        cboExaggeration->addItem(choice.text);
    scaleLabel->setBuddy(cboExaggeration);
    const std::optional<QString> kept =
        settings_.value(ProgramTitle, QStringLiteral("Settings"), ExaggerationKey);
    cboExaggeration->setCurrentIndex(
        std::max(0, cboExaggeration->findText(kept.value_or(QString()))));
    connect(cboExaggeration, &QComboBox::activated, this,
            &frmLiveCrossSection::cboExaggeration_Click);
    choices->addWidget(cboExaggeration);
    cmdSavePicture = new QPushButton(QStringLiteral("Save picture..."), body);
    cmdSavePicture->setObjectName(QStringLiteral("cmdSavePicture"));
    cmdSavePicture->setEnabled(false);
    connect(cmdSavePicture, &QPushButton::clicked, this,
            &frmLiveCrossSection::cmdSavePicture_Click);
    choices->addWidget(cmdSavePicture);
    column->addLayout(choices);

    sldStep = new QSlider(Qt::Horizontal, body);
    sldStep->setObjectName(QStringLiteral("sldStep"));
    sldStep->setRange(0, 0);
    sldStep->setPageStep(1);
    sldStep->setTickPosition(QSlider::TicksBelow);
    column->addWidget(sldStep);

    // How the structure compares with a reference, while there is one.
    auto* comparisonRow = new QHBoxLayout;
    lblComparison = new QLabel(body);
    lblComparison->setObjectName(QStringLiteral("lblComparison"));
    lblComparison->setWordWrap(true);
    lblComparison->hide();
    comparisonRow->addWidget(lblComparison, 1);
    chkShowReference = new QCheckBox(QStringLiteral("Show the reference"), body);
    chkShowReference->setObjectName(QStringLiteral("chkShowReference"));
    chkShowReference->hide();
    comparisonRow->addWidget(chkShowReference);
    column->addLayout(comparisonRow);

    auto* pictureRow = new QHBoxLayout;
    Picture1 = new SimulationPicture(
        picture_, [this](float x, float y) { Picture1_MouseMove(x, y); }, body);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->setToolTip(MoveCutHint);
    Picture1->installEventFilter(this);
    scrPicture = new PictureScrollArea(body);
    scrPicture->setObjectName(QStringLiteral("scrPicture"));
    scrPicture->setWidget(Picture1);
    scrPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrPicture->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrPicture->setMinimumSize(SmallestPictureWidth, SmallestPictureHeight);
    scrPicture->viewport()->installEventFilter(this);
    pictureRow->addWidget(scrPicture, 1);

    // Beside the picture the legend, whole; a long list of materials scrolls, so that it does
    // not make the panel taller than the picture needs.
    scrLegend = new QScrollArea(body);
    scrLegend->setObjectName(QStringLiteral("scrLegend"));
    scrLegend->setFrameShape(QFrame::NoFrame);
    scrLegend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrLegend->setWidgetResizable(true);
    pictureRow->addWidget(scrLegend);
    column->addLayout(pictureRow, 1);

    // One line each, so that the picture keeps its place as readouts and messages come and go.
    lblArea = new QLabel(QStringLiteral(" "), body);
    lblArea->setObjectName(QStringLiteral("lblArea"));
    lblArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(lblArea);
    lstMessages = new MessageList(body);
    lstMessages->setObjectName(QStringLiteral("lstMessages"));
    lstMessages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(lstMessages);
    setWidget(body);
    showMessages();
    showCutText();
    // What a screen reader tells of the controls without a caption of their own; the picture's
    // name follows what it shows.
    sldStep->setAccessibleName(QStringLiteral("Step of the route"));
    scrPicture->setAccessibleName(QStringLiteral("Cross-section"));
    Picture1->setAccessibleName(QStringLiteral("Cross-section"));
    scrLegend->setAccessibleName(QStringLiteral("Material types"));
    lstMessages->setAccessibleName(QStringLiteral("Messages of the run"));

    connect(optVertical, &QRadioButton::toggled, this, [this](bool vertical) {
        cut_.direction = vertical ? CutDirection::Vertical : CutDirection::Horizontal;
        showCutText();
        emit cutChanged();
        requestRun();
    });
    connect(chkShowReference, &QCheckBox::toggled, this, [this](bool shown) {
        comparison_.showReference(shown);
        showPicture();
    });
    connect(sldStep, &QSlider::valueChanged, this, [this] {
        // The result keeps every step; only a comparison at the new step asks for a run.
        showStep();
        requestRun();
    });
    connect(sldStep, &QSlider::actionTriggered, this, [this] {
        // The slider's own value follows the action only after this signal.
        QMetaObject::invokeMethod(
            this,
            [this] {
                followsEnd_ = sldStep->value() == sldStep->maximum();
                emit stepChosen(sldStep->value());
            },
            Qt::QueuedConnection);
    });
}

void frmLiveCrossSection::setDocuments(const LayoutModel& layout, QStringList route,
                                       float undergoCoefficient) {
    layout_ = cutLayoutFor(layout, std::move(layout_));
    if (!readRoute_ || route != route_)
        readRoute_ = readLiveRoute(route);
    route_ = std::move(route);
    coefficient_ = undergoCoefficient;
    {
        const QSignalBlocker blocker(sldStep);
        sldStep->setMaximum(static_cast<int>(route_.size()));
        if (followsEnd_)
            sldStep->setValue(sldStep->maximum());
    }
    showStepText();
    requestRun();
}

void frmLiveCrossSection::setTypeFile(const QString& path) {
    const Result<QStringList> file = readTypeFile(path);
    const Fault* fault = std::get_if<Fault>(&file);
    const QString error = fault ? fault->text : QString();
    const QStringList lines = fault ? QStringList() : std::get<QStringList>(file);
    // The legend is built anew only when the file changed.
    if (typeLines_ && error == typeFileError_ && lines == *typeLines_)
        return;
    typeFileError_ = error;
    typeLines_ = lines;
    materials_ = simulationMaterialTypes(lines);
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* legend = new QWidget(holder);
    legend->setObjectName(QStringLiteral("Legend"));
    fillMaterialLegend(legend, legendMaterialTypes(lines));
    column->addWidget(legend);
    column->addStretch(1);
    scrLegend->setMinimumWidth(holder->sizeHint().width() +
                               scrLegend->verticalScrollBar()->sizeHint().width());
    const int rows = static_cast<int>(legendMaterialTypes(lines).size()) + 1;
    scrLegend->setMinimumHeight(legend->sizeHint().height() * std::min(rows, LegendRowsShownWhole) /
                                rows);
    scrLegend->setWidget(holder); // deletes the legend it held
    emit smallestSizeChanged();
    // The structure is drawn anew in the file's colours; nothing is run again for it.
    if (result_)
        showPicture();
    requestRun();
}

void frmLiveCrossSection::setCut(const CutLine& cut) {
    if (cut == cut_)
        return;
    cut_ = cut;
    {
        const QSignalBlocker blocker(optVertical);
        optVertical->setChecked(cut.direction == CutDirection::Vertical);
        optHorizontal->setChecked(cut.direction == CutDirection::Horizontal);
    }
    showCutText();
    emit cutChanged();
    requestRun();
}

void frmLiveCrossSection::setReference(LiveReference reference,
                                       const std::optional<KeyPlace>& place) {
    const QString name = QFileInfo(reference.path).fileName();
    comparison_.setReference(std::move(reference));
    compared_.reset();
    {
        const QSignalBlocker blocker(chkShowReference);
        chkShowReference->setChecked(false);
    }
    chkShowReference->setText(QStringLiteral("Show the reference %1").arg(name));
    chkShowReference->setToolTip(comparison_.reference()->path);
    lblComparison->setToolTip(comparison_.reference()->path);
    lblComparison->setText(QStringLiteral("Comparing with %1...").arg(name));
    lblComparison->show();
    chkShowReference->show();
    // The same run as before is now compared as well.
    lastRequest_.reset();
    if (place) {
        {
            const QSignalBlocker blocker(sldStep);
            sldStep->setValue(place->step);
            followsEnd_ = sldStep->value() == sldStep->maximum();
        }
        showStepText();
        setCut(place->cut);
    }
    showPicture();
    requestRun();
    emit referenceChanged(true);
}

void frmLiveCrossSection::clearReference() {
    comparison_.clear();
    compared_.reset();
    {
        const QSignalBlocker blocker(chkShowReference);
        chkShowReference->setChecked(false);
    }
    lblComparison->hide();
    chkShowReference->hide();
    // A run in flight still compares; its result is shown without the comparison.
    showPicture();
    emit referenceChanged(false);
}

void frmLiveCrossSection::moveCut(float dx, float dy) {
    CutLine moved = cut_;
    moved.x = std::clamp(moved.x + dx, 0.0f, LayoutExtent);
    moved.y = std::clamp(moved.y + dy, 0.0f, LayoutExtent);
    setCut(moved);
}

void frmLiveCrossSection::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    requestRun();
}

bool frmLiveCrossSection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrPicture->viewport() && event->type() == QEvent::Resize && !redrawPending_) {
        // The picture follows the room it has once the layout has settled.
        redrawPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                redrawPending_ = false;
                redrawPicture();
            },
            Qt::QueuedConnection);
    }
    if (watched == Picture1 && event->type() == QEvent::Leave)
        lblArea->setText(QStringLiteral(" "));
    if (watched == Picture1 && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
            moveCut(-1, 0);
            return true;
        case Qt::Key_Right:
            moveCut(1, 0);
            return true;
        case Qt::Key_Up:
            moveCut(0, -1);
            return true;
        case Qt::Key_Down:
            moveCut(0, 1);
            return true;
        default:
            break;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void frmLiveCrossSection::showCutText() {
    const QString text =
        QStringLiteral("Cut at %1,%2, %3")
            .arg(QString::number(cut_.x, 'g', 7), QString::number(cut_.y, 'g', 7),
                 cut_.direction == CutDirection::Vertical ? QStringLiteral("downwards")
                                                          : QStringLiteral("to the right"));
    lblCut->setText(text);
    lblCut->setToolTip(text);
}

void frmLiveCrossSection::showStepText() {
    lblStep->setText(
        liveStepText(sldStep->value(), route_, result_ ? result_->stoppedAt() : std::nullopt));
    // A narrow panel cuts the line short; the tip shows it whole.
    lblStep->setToolTip(lblStep->text());
    sldStep->setAccessibleDescription(lblStep->text());
}

void frmLiveCrossSection::requestRun() {
    if (!layout_ || !isVisible())
        return;
    // Without a reference the whole route runs once and every step is shown from that run;
    // with one, the run goes up to the slider's step and compares there.
    const int until = comparison_.reference() ? sldStep->value() : static_cast<int>(route_.size());
    LiveRequest request{layout_, route_, cut_, coefficient_, until, readRoute_};
    if (request == lastRequest_)
        return;
    lastRequest_ = request;
    // Shared, so that the job, which may be copied, never copies the memory it carries.
    auto room = std::make_shared<LiveRoom>(std::move(spareRoom_));
    spareRoom_ = {};
    runner_.request([this, request = std::move(request), room,
                     reference = comparison_.reference()]() -> LatestRequestRunner::Delivery {
        auto result = std::make_shared<LiveResult>(runLiveCut(request, std::move(*room)));
        auto compared = std::make_shared<std::optional<LiveComparison>>();
        if (reference && result->engine)
            compared->emplace(compareLive(*reference, request, result->structureAt(request.until),
                                          DefaultTolerance));
        return [this, result, compared] { showResult(std::move(*result), std::move(*compared)); };
    });
}

void frmLiveCrossSection::showResult(LiveResult result, std::optional<LiveComparison> compared) {
    if (result_)
        spareRoom_ = roomOf(std::move(*result_));
    result_.emplace(std::move(result));
    // A run asked for before the reference was cleared still brings a comparison.
    compared_ = comparison_.reference() ? std::move(compared) : std::nullopt;
    if (compared_)
        lblComparison->setText(compared_->text);
    cmdSavePicture->setEnabled(true);
    showStep();
}

void frmLiveCrossSection::showStep() {
    if (!result_) {
        showStepText();
        return;
    }
    LiveResult& shown = *result_;
    // A run that stopped shows the structure before the stopping step at every later step
    // too, as a run up to that step does: the slider goes there. Once the route is mended, a
    // slider that was at the end goes back to the end.
    if (const std::optional<int> stop = shown.stoppedAt(); stop && sldStep->value() > *stop) {
        {
            const QSignalBlocker blocker(sldStep);
            sldStep->setValue(*stop);
        }
        if (lastRequest_ && comparison_.reference())
            lastRequest_->until = *stop;
        emit stepChosen(*stop);
    }
    shownStep_ = sldStep->value();
    shown_ = &shown.structureAt(shownStep_);
    showStepText();
    showMessages();
    showPicture();
}

void frmLiveCrossSection::showMessages() {
    lstMessages->clear();
    if (!typeFileError_.isEmpty())
        lstMessages->addItem(typeFileError_);
    if (result_) {
        if (const Fault* fault = std::get_if<Fault>(&result_->report)) {
            lstMessages->addItem(fault->text);
        } else {
            // What the lines up to the shown step reported.
            const RouteRunReport& report = std::get<RouteRunReport>(result_->report);
            for (const StepMessage& message : report.messages) {
                if (message.step <= shownStep_)
                    lstMessages->addItem(shownMessage(message));
            }
            if (report.stoppedAt && *report.stoppedAt <= shownStep_)
                lstMessages->addItem(report.error);
        }
    }
    // One line while there is nothing to list, up to four when there is, taken from the
    // picture's room: the panel keeps its height and the list its place. At least one line
    // always, so that the panel's smallest height stays the same.
    const int row = lstMessages->fontMetrics().height() + 2;
    const int frame = 2 * lstMessages->frameWidth();
    lstMessages->setMinimumHeight(row + frame);
    lstMessages->setMaximumHeight(std::clamp(static_cast<int>(lstMessages->count()), 1, 4) * row +
                                  frame);
    lstMessages->setFocusPolicy(lstMessages->count() > 0 ? Qt::StrongFocus : Qt::NoFocus);
    lstMessages->viewport()->update();
}

float frmLiveCrossSection::exaggeration() const {
    const int index = std::max(0, cboExaggeration->currentIndex());
    return exaggerationChoices()[static_cast<std::size_t>(index)].times;
}

void frmLiveCrossSection::cboExaggeration_Click() {
    settings_.setValue(ProgramTitle, QStringLiteral("Settings"), ExaggerationKey,
                       cboExaggeration->currentText());
    redrawPicture();
}

void frmLiveCrossSection::redrawPicture() {
    if (!result_)
        return;
    const float times = exaggeration();
    // A fitted picture never scrolls; a taller one scrolls up and down.
    scrPicture->setVerticalScrollBarPolicy(times == 0.0f ? Qt::ScrollBarAlwaysOff
                                                         : Qt::ScrollBarAlwaysOn);
    // The band of the differing columns, while there is one, takes its rows off the top.
    const QSize room = (scrPicture->viewport()->size() - QSize(0, Picture1->markRoom()))
                           .expandedTo(QSize(SmallestPictureWidth, SmallestPictureHeight));
    const SimColumns& columns = shownColumns();
    const int parts = result_->pictureParts(shownStep_);
    Result<PictureLayout> layout =
        pictureLayout(columns, materials_,
                      shownPictureOptions(room.width(), room.height(), times, shownStart(), parts));
    if (std::holds_alternative<Fault>(layout)) {
        // Too tall at this exaggeration: fitted instead.
        layout = pictureLayout(
            columns, materials_,
            shownPictureOptions(room.width(), room.height(), 0.0f, shownStart(), parts));
    }
    if (const PictureLayout* placed = std::get_if<PictureLayout>(&layout)) {
        shownLayout_ = *placed;
        picture_ = framedPicture(columns, materials_, *placed);
        Picture1->setColumnSpread(placed->structureX, placed->structureWidth);
    } else {
        shownLayout_.reset();
        picture_ = CrossSectionImage(room.width(), room.height());
    }
    Picture1->imageChanged();
    // What the readout named may be gone or elsewhere.
    lblArea->setText(QStringLiteral(" "));
}

QImage frmLiveCrossSection::picture() const {
    if (!result_)
        return {};
    return shownImage(crossSectionPicture(shownColumns(), materials_));
}

const SimColumns& frmLiveCrossSection::shownColumns() const {
    if (compared_ && comparison_.showsReference())
        return compared_->reference;
    return *shown_;
}

float frmLiveCrossSection::shownStart() const {
    if (compared_ && comparison_.showsReference())
        return compared_->referenceStart;
    return result_->pickedX();
}

void frmLiveCrossSection::showPicture() {
    // The marks keep their room while a reference is set, so that the picture stays in place
    // where nothing is compared.
    std::optional<std::vector<int>> marks;
    if (comparison_.reference())
        marks.emplace(compared_ && compared_->columns ? compared_->columns->differing
                                                      : std::vector<int>());
    Picture1->setColumnMarks(std::move(marks));
    redrawPicture();
    if (result_)
        Picture1->setAccessibleName(crossSectionSummary(
            result_->cut, sldStep->value(), static_cast<int>(route_.size()), shownColumns()));
}

void frmLiveCrossSection::Picture1_MouseMove(float x, float y) {
    if (!result_ || !shownLayout_)
        return;
    const std::optional<LayerUnder> under =
        layerUnder(shownColumns(), *shownLayout_, static_cast<int>(std::floor(x)),
                   static_cast<int>(std::floor(y)));
    const QString axis = result_->cut.direction == CutDirection::Vertical ? QStringLiteral("y")
                                                                          : QStringLiteral("x");
    lblArea->setText(under ? layerReadout(shownColumns(), *under, shownStart(), axis)
                           : QStringLiteral(" "));
}

ShownPicture frmLiveCrossSection::savingStart(const QString& title) const {
    // What the panel shows, with the legend and a title.
    const bool fitted = exaggeration() == 0.0f;
    return {{true, true, true, title, picture_.width, fitted ? picture_.height : 0},
            exaggeration(),
            fitted,
            shownStart()};
}

QString frmLiveCrossSection::pictureTitle() const {
    return defaultPictureTitle(routeFile_(), result_ ? result_->cut : cut_);
}

void frmLiveCrossSection::cmdSavePicture_Click() {
    if (!result_)
        return;
    const QString title = stepTitle(pictureTitle(), sldStep->value(), sldStep->maximum());
    saveCrossSectionPicture(dialogs_, pictureFolder_(), shownColumns(), materials_,
                            savingStart(title));
}

void frmLiveCrossSection::saveAnimation() {
    if (!layout_)
        return;
    ShownPicture shown = savingStart(pictureTitle());
    // Every frame stands on one scale, the structure scaled down only where it does not fit.
    shown.fitHeight = false;
    const std::optional<PictureChoices> choices =
        dialogs_.choosePicture(QStringLiteral("Save animation"), shown.proposed);
    if (!choices)
        return;
    const QString filter = QStringLiteral("Animated PNG pictures (*.png)");
    const std::optional<ChosenFile> chosen = dialogs_.saveFile(filter, pictureFolder_());
    if (!chosen)
        return;
    const std::optional<QString> path = confirmedSavePath(dialogs_, *chosen, filter);
    if (!path)
        return;
    // One frame before the first step and one after each step the run makes, up to a stop.
    const int lines = static_cast<int>(route_.size());
    LiveResult whole = runLiveCut({layout_, route_, cut_, coefficient_, lines, readRoute_});
    std::vector<SimColumns> steps;
    if (const RouteRunReport* report = std::get_if<RouteRunReport>(&whole.report)) {
        // Each step rebuilt from what the run kept, as the slider shows it.
        for (int k = 0; k <= report->stepsExecuted; ++k)
            steps.push_back(whole.structureAt(k));
    }
    const auto reported = [this](const Fault& fault) {
        dialogs_.message(fault.text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
    };
    if (const Fault* fault = std::get_if<Fault>(&whole.report))
        return reported(*fault);
    const Result<QByteArray> bytes = stepAnimationBytes(
        *path, steps, materials_, chosenPictureOptions(shown, *choices), AnimationFrameMs);
    if (const Fault* fault = std::get_if<Fault>(&bytes))
        return reported(*fault);
    const Outcome written = writeWholeFile(*path, std::get<QByteArray>(bytes), Durability::Derived);
    if (const Fault* fault = std::get_if<Fault>(&written))
        reported(*fault);
}

} // namespace crosmel
