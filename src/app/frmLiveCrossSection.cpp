#include "app/frmLiveCrossSection.h"

#include "app/SaveCrossSection.h"
#include "app/SimulationPicture.h"
#include "program/StringTable.h"

#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace crosmel {

inline const QString MoveCutHint =
    QStringLiteral("Drag the cut's marker on the layout, or Ctrl+drag anywhere, to move the cut; "
                   "the arrow keys move it while the picture has the focus.");

frmLiveCrossSection::frmLiveCrossSection(Dialogs& dialogs, std::function<QString()> pictureFolder,
                                         QWidget* parent)
    : QDockWidget(QStringLiteral("Live cross-section"), parent), dialogs_(dialogs),
      pictureFolder_(std::move(pictureFolder)), picture_(ColumnCount, 1) {
    setObjectName(QStringLiteral("LiveCrossSection"));
    readoutTexts_ = {Text(3406), Text(3407)};
    createControls();
}

void frmLiveCrossSection::createControls() {
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);

    auto* choices = new QHBoxLayout;
    optHorizontal = new QRadioButton(QStringLiteral("Horizontal"), body);
    optHorizontal->setObjectName(QStringLiteral("optHorizontal"));
    optHorizontal->setChecked(true);
    optVertical = new QRadioButton(QStringLiteral("Vertical"), body);
    optVertical->setObjectName(QStringLiteral("optVertical"));
    auto* group = new QButtonGroup(body);
    group->addButton(optHorizontal);
    group->addButton(optVertical);
    choices->addWidget(new QLabel(QStringLiteral("Cut:"), body));
    choices->addWidget(optHorizontal);
    choices->addWidget(optVertical);
    // The step is named on the row of the choices, so that the picture gets the height.
    lblStep = new QLabel(body);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblStep->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    choices->addSpacing(12);
    choices->addWidget(lblStep, 1);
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
    Picture1->installEventFilter(this);
    scrPicture = new QScrollArea(body);
    scrPicture->setObjectName(QStringLiteral("scrPicture"));
    scrPicture->setWidget(Picture1);
    scrPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrPicture->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrPicture->setMinimumWidth(ColumnCount + 24);
    pictureRow->addWidget(scrPicture, 1);
    // The legend scrolls on its own, so that a long list of materials does not make the
    // panel taller than the picture needs.
    scrLegend = new QScrollArea(body);
    scrLegend->setObjectName(QStringLiteral("scrLegend"));
    scrLegend->setFrameShape(QFrame::NoFrame);
    scrLegend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrLegend->setWidgetResizable(true);
    pictureRow->addWidget(scrLegend);
    column->addLayout(pictureRow, 1);

    lblArea = new QLabel(QStringLiteral(" "), body);
    lblArea->setObjectName(QStringLiteral("lblArea"));
    lblArea->setWordWrap(true);
    column->addWidget(lblArea);
    lstMessages = new QListWidget(body);
    lstMessages->setObjectName(QStringLiteral("lstMessages"));
    // A few lines at most, and out of the picture's way while there is nothing to list.
    lstMessages->setMaximumHeight(64);
    lstMessages->hide();
    column->addWidget(lstMessages);
    lblHint = new QLabel(MoveCutHint, body);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setWordWrap(true);
    column->addWidget(lblHint);
    setWidget(body);

    connect(optVertical, &QRadioButton::toggled, this, [this](bool vertical) {
        cut_.direction = vertical ? CutDirection::Vertical : CutDirection::Horizontal;
        emit cutChanged();
        requestRun();
    });
    connect(chkShowReference, &QCheckBox::toggled, this, [this](bool shown) {
        comparison_.showReference(shown);
        showPicture();
    });
    connect(sldStep, &QSlider::valueChanged, this, [this] {
        showStepText();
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
    scrLegend->setWidget(holder); // deletes the legend it held
    // The structure is drawn anew in the file's colours.
    lastRequest_.reset();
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

void frmLiveCrossSection::showStepText() {
    lblStep->setText(
        liveStepText(sldStep->value(), route_, result_ ? result_->stoppedAt() : std::nullopt));
}

void frmLiveCrossSection::requestRun() {
    if (!layout_ || !isVisible())
        return;
    LiveRequest request{layout_, route_, cut_, coefficient_, sldStep->value()};
    if (request == lastRequest_)
        return;
    lastRequest_ = request;
    runner_.request([this, request = std::move(request),
                     reference = comparison_.reference()]() -> LatestRequestRunner::Delivery {
        auto result = std::make_shared<LiveResult>(runLiveCut(request));
        auto compared = std::make_shared<std::optional<LiveComparison>>();
        if (reference && result->engine)
            compared->emplace(
                compareLive(*reference, request, result->columns(), DefaultTolerance));
        return [this, result, compared] { showResult(std::move(*result), std::move(*compared)); };
    });
}

void frmLiveCrossSection::showResult(LiveResult result, std::optional<LiveComparison> compared) {
    result_.emplace(std::move(result));
    const LiveResult& shown = *result_;
    // A run asked for before the reference was cleared still brings a comparison.
    compared_ = comparison_.reference() ? std::move(compared) : std::nullopt;
    if (compared_)
        lblComparison->setText(compared_->text);
    showPicture();
    cmdSavePicture->setEnabled(true);
    // A run that stopped shows the structure before the stopping step, as a run up to that
    // step does: the slider goes there. Once the route is mended, a slider that was at the end
    // goes back to the end.
    if (const std::optional<int> stop = shown.stoppedAt();
        stop && shown.until == sldStep->value() && *stop < shown.until) {
        const QSignalBlocker blocker(sldStep);
        sldStep->setValue(*stop);
        if (lastRequest_)
            lastRequest_->until = *stop;
    }
    showStepText();

    lstMessages->clear();
    if (!typeFileError_.isEmpty())
        lstMessages->addItem(typeFileError_);
    if (const Fault* fault = std::get_if<Fault>(&shown.report)) {
        lstMessages->addItem(fault->text);
    } else {
        const RouteRunReport& report = std::get<RouteRunReport>(shown.report);
        for (const StepMessage& message : report.messages)
            lstMessages->addItem(shownMessage(message));
        if (report.stoppedAt)
            lstMessages->addItem(report.error);
    }
    lstMessages->setVisible(lstMessages->count() > 0);
}

const SimColumns& frmLiveCrossSection::shownColumns() const {
    if (compared_ && comparison_.showsReference())
        return compared_->reference;
    return result_->columns();
}

float frmLiveCrossSection::shownStart() const {
    if (compared_ && comparison_.showsReference())
        return compared_->referenceStart;
    return result_->pickedX();
}

void frmLiveCrossSection::showPicture() {
    if (!result_)
        return;
    maxHeight_ = MaxHeight(shownColumns());
    picture_ = crossSectionPicture(shownColumns(), materials_);
    if (picture_.isEmpty())
        picture_ = CrossSectionImage(ColumnCount, 1);
    // The marks keep their room while a reference is set, so that the picture stays in place
    // where nothing is compared.
    std::optional<std::vector<int>> marks;
    if (comparison_.reference())
        marks.emplace(compared_ && compared_->columns ? compared_->columns->differing
                                                      : std::vector<int>());
    Picture1->setColumnMarks(std::move(marks));
}

void frmLiveCrossSection::Picture1_MouseMove(float x, float y) {
    if (!result_)
        return;
    if (const std::optional<QString> text =
            readoutText(shownColumns(), maxHeight_, shownStart(), x, y, 0, readoutTexts_)) {
        lblArea->setText(*text);
    }
}

void frmLiveCrossSection::cmdSavePicture_Click() {
    if (result_)
        saveCrossSectionPicture(dialogs_, pictureFolder_(), shownColumns(), materials_);
}

} // namespace crosmel
