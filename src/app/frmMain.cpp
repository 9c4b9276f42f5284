#include "app/frmMain.h"

#include "app/BindFormTexts.h"
#include "app/ButtonIcons.h"
#include "app/frmLiveCrossSection.h"
#include "app/WindowPlacement.h"
#include "canvas/PolygonEditor.h"
#include "canvas/ViewZoom.h"
#include "program/ProgramNames.h"
#include "program/StringTable.h"
#include "ui/CanvasWidget.h"
#include "ui/Dialogs.h"
#include "ui/Mnemonics.h"
#include "ui/SettingsStore.h"
#include "ui/TextBoxLimits.h"
#include "ui/UpDownControl.h"
#include "ui/VirtualKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <vector>

namespace crosmel {

namespace {

const QString AppendStepCaption = QStringLiteral("Append step");
// No other command uses it; Insert goes in front of the selected line, this after the last.
const QKeySequence AppendStepShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_A);

// The toolbar, left to right: key and tool tip text number (0 for none).
struct ToolbarEntry {
    const char* key;
    int tipNumber;
};
constexpr ToolbarEntry toolbarEntries[] = {
    {"New", 0},
    {"Open", 0},
    {"Save", 0},
    {"Copy", 1022},
    {"Paste", 1023},
    {"Undo", 2000},
    {"Redo", 0},
    {"AssignAreas", 2001},
    {"ResizeArea", 2009},
    {"Transposition", 2010},
    {"AddMask", 2002},
    {"DeleteMask", 2003},
    {"DeleteArea", 2004},
    {"RenameMask", 2006},
    {"RenameArea", 2007},
    {"Color", 3043},
    {"StartSimulation", 2008},
};

// Groups of the toolbar are separated after these keys.
bool groupEndsAfter(const QString& key) {
    return key == u"Save" || key == u"Redo" || key == u"Transposition" || key == u"Color";
}

// The panels of the status bar, left to right, with their tool tip text numbers.
struct PanelEntry {
    const char* key;
    int tipNumber;
};
constexpr PanelEntry panelEntries[] = {
    {"Status", 3401},       {"Edit", 3402},           {"Current date", 3403},
    {"Current time", 3404}, {"Polygon status", 3405},
};

} // namespace

frmMain::frmMain(Session& session, Dialogs& dialogs, SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), session_(session), dialogs_(dialogs), settings_(settings),
      documents_(session.documents) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainWindowCaption);
    setWindowIcon(programIcon());
    createMenus();
    createToolBar();
    createControls();
    createStatusBar();
    createLivePanel();
    createCompareEntries();
    connect(&documents_, &Documents::changed, this,
            [this](DocumentKind document, DocumentChange) { documentsChanged(document); });
}

frmMain::~frmMain() {
    // Closing the window hides the live panel and takes the focus from the canvas after this
    // window's own part is gone; their handlers must not reach it then.
    if (LiveCrossSection)
        LiveCrossSection->disconnect(this);
    if (Picture1)
        Picture1->disconnect(this);
}

QAction* frmMain::addMenuEntry(QMenu* menu, const char* name, int textNumber,
                               const QKeySequence& shortcut) {
    // The caption holds the text number until the texts are bound.
    QAction* action = menu->addAction(QString::number(textNumber));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

void frmMain::createMenus() {
    auto addMenu = [this](const char* name, int textNumber) {
        QMenu* menu = menuBar()->addMenu(QString::number(textNumber));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto on = [this](QAction* action, void (frmMain::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };

    QMenu* mnuFile = addMenu("mnuFile", 1000);
    on(addMenuEntry(mnuFile, "mnuFileNew", 1001, QKeySequence(Qt::CTRL | Qt::Key_N)),
       &frmMain::mnuFileNew_Click);
    on(addMenuEntry(mnuFile, "mnuFileOpen", 1002, QKeySequence(Qt::CTRL | Qt::Key_O)),
       &frmMain::mnuFileOpen_Click);
    mnuFile->addSeparator();
    on(addMenuEntry(mnuFile, "mnuFileSave", 1004, QKeySequence(Qt::CTRL | Qt::Key_S)),
       &frmMain::mnuFileSave_Click);
    on(addMenuEntry(mnuFile, "mnuFileSaveAs", 1005), &frmMain::mnuFileSaveAs_Click);
    mnuFile->addSeparator();
    auto addLiteralEntry = [mnuFile](const char* name, const QString& text) {
        QAction* action = mnuFile->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    on(addLiteralEntry("mnuFileImportGds", QStringLiteral("Import GDSII...")),
       &frmMain::mnuFileImportGds_Click);
    on(addLiteralEntry("mnuFileExportGds", QStringLiteral("Export GDSII...")),
       &frmMain::mnuFileExportGds_Click);
    mnuFile->addSeparator();
    on(addMenuEntry(mnuFile, "mnuTypeDescription", 1011), &frmMain::mnuTypeDescription_Click);
    on(addMenuEntry(mnuFile, "mnuStartSimulation", 2008, QKeySequence(Qt::Key_F9)),
       &frmMain::mnuStartSimulation_Click);
    mnuFile->addSeparator();
    // The recent-file entries are kept for their place in the menu but never shown.
    for (int i = 0; i < 4; ++i) {
        QAction* recent = mnuFile->addAction(QString());
        recent->setObjectName(QStringLiteral("mnuFileMRU%1").arg(i));
        recent->setVisible(false);
    }
    // Separators carry no caption: the style would draw it beside the line.
    QAction* recentSeparator = mnuFile->addSeparator();
    recentSeparator->setObjectName(QStringLiteral("mnuFileBar5"));
    recentSeparator->setVisible(false);
    on(addMenuEntry(mnuFile, "mnuFileExit", 1012), &frmMain::mnuFileExit_Click);

    QMenu* mnuEdit = addMenu("mnuEdit", 1047);
    mnuUndo = addMenuEntry(mnuEdit, "mnuUndo", 2000, QKeySequence(Qt::CTRL | Qt::Key_Z));
    on(mnuUndo, &frmMain::mnuUndo_Click);
    mnuRedo = mnuEdit->addAction(QStringLiteral("Redo"));
    mnuRedo->setObjectName(QStringLiteral("mnuRedo"));
    mnuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    on(mnuRedo, &frmMain::mnuRedo_Click);
    connect(mnuEdit, &QMenu::aboutToShow, this, &frmMain::showHistoryEntries);
    mnuEdit->addSeparator();
    on(addMenuEntry(mnuEdit, "mnuCopy", 1022), &frmMain::mnuCopy_Click);
    on(addMenuEntry(mnuEdit, "mnuPaste", 1023), &frmMain::mnuPaste_Click);
    mnuEdit->addSeparator();
    on(addMenuEntry(mnuEdit, "mnuAssignAreas", 2001, QKeySequence(Qt::CTRL | Qt::Key_A)),
       &frmMain::mnuAssignAreas_Click);
    on(addMenuEntry(mnuEdit, "mnuTransposition", 2010, QKeySequence(Qt::CTRL | Qt::Key_T)),
       &frmMain::mnuTransposition_Click);
    on(addMenuEntry(mnuEdit, "mnuResizeArea", 2009, QKeySequence(Qt::CTRL | Qt::Key_R)),
       &frmMain::mnuResizeArea_Click);
    on(addMenuEntry(mnuEdit, "mnuAddMask", 2002), &frmMain::mnuAddMask_Click);
    on(addMenuEntry(mnuEdit, "mnuDeleteMask", 2003), &frmMain::mnuDeleteMask_Click);
    on(addMenuEntry(mnuEdit, "mnuDeleteArea", 2004), &frmMain::mnuDeleteArea_Click);
    on(addMenuEntry(mnuEdit, "mnuRenameMask", 2006), &frmMain::mnuRenameMask_Click);
    on(addMenuEntry(mnuEdit, "mnuRenameArea", 2007), &frmMain::mnuRenameArea_Click);
    on(addMenuEntry(mnuEdit, "mnuMaskColor", 3043, QKeySequence(Qt::CTRL | Qt::Key_C)),
       &frmMain::mnuMaskColor_Click);
    QAction* coefficient = mnuEdit->addAction(QStringLiteral("Under-go coefficient..."));
    coefficient->setObjectName(QStringLiteral("mnuUndergoCoefficient"));
    on(coefficient, &frmMain::mnuUndergoCoefficient_Click);
    mnuEdit->addSeparator();
    on(addMenuEntry(mnuEdit, "mnuInsertSt", 2121), &frmMain::mnuInsertSt_Click);
    QAction* append = mnuEdit->addAction(AppendStepCaption);
    append->setObjectName(QStringLiteral("mnuAppendSt"));
    append->setShortcut(AppendStepShortcut);
    on(append, &frmMain::mnuAppendStr_Click);
    on(addMenuEntry(mnuEdit, "mnuEditst", 2122), &frmMain::mnuEditSt_Click);
    on(addMenuEntry(mnuEdit, "mnuDeleteSt", 2123), &frmMain::mnuDeleteSt_Click);

    QMenu* mnuView = menuBar()->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    QAction* zoomToFit = mnuView->addAction(QStringLiteral("Zoom to fit"));
    zoomToFit->setObjectName(QStringLiteral("mnuZoomToFit"));
    on(zoomToFit, &frmMain::mnuZoomToFit_Click);

    QMenu* mnuHelp = addMenu("mnuHelp", 1013);
    QAction* quickStart = mnuHelp->addAction(QStringLiteral("&Quick start"));
    quickStart->setObjectName(QStringLiteral("mnuQuickStart"));
    on(quickStart, &frmMain::mnuQuickStart_Click);
    on(addMenuEntry(mnuHelp, "mnuHelpAbout", 1016), &frmMain::mnuHelpAbout_Click);

    // The route list's pop-up menu; it never appears in the menu bar.
    mnuNovsbl = new QMenu(QStringLiteral("2120"), this);
    mnuNovsbl->setObjectName(QStringLiteral("mnuNovsbl"));
    on(addMenuEntry(mnuNovsbl, "mnuInsertStr", 2121), &frmMain::mnuInsertStr_Click);
    QAction* appendInList = mnuNovsbl->addAction(AppendStepCaption);
    appendInList->setObjectName(QStringLiteral("mnuAppendStr"));
    on(appendInList, &frmMain::mnuAppendStr_Click);
    on(addMenuEntry(mnuNovsbl, "mnuEditstr", 2122), &frmMain::mnuEditStr_Click);
    on(addMenuEntry(mnuNovsbl, "mnuDeleteStr", 2123), &frmMain::mnuDeleteStr_Click);
}

void frmMain::createToolBar() {
    tbToolBar = addToolBar(QStringLiteral("Toolbar"));
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setIconSize(QSize(24, 24));
    for (const ToolbarEntry& entry : toolbarEntries) {
        const QString key = QString::fromLatin1(entry.key);
        // A button without a tool tip has no text either, which Qt would show in its place.
        QAction* button =
            tbToolBar->addAction(buttonIcon(key), entry.tipNumber > 0 ? key : QString());
        button->setObjectName(key);
        button->setData(key);
        // The pressed state shows a command that waits for a point on the canvas.
        button->setCheckable(key == u"Paste" || key == u"StartSimulation");
        button->setToolTip(entry.tipNumber > 0 ? QString::number(entry.tipNumber) : QString());
        connect(button, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        if (groupEndsAfter(key))
            tbToolBar->addSeparator();
    }
}

QAction* frmMain::toolbarButton(const QString& key) const {
    for (QAction* action : tbToolBar->actions()) {
        if (action->data().toString() == key)
            return action;
    }
    return nullptr;
}

void frmMain::tbToolBar_ButtonClick(const QString& key) {
    static const std::map<QString, void (frmMain::*)()> commands{
        {QStringLiteral("New"), &frmMain::mnuFileNew_Click},
        {QStringLiteral("Open"), &frmMain::mnuFileOpen_Click},
        {QStringLiteral("Save"), &frmMain::mnuFileSave_Click},
        {QStringLiteral("Copy"), &frmMain::mnuCopy_Click},
        {QStringLiteral("Paste"), &frmMain::mnuPaste_Click},
        {QStringLiteral("Undo"), &frmMain::mnuUndo_Click},
        {QStringLiteral("Redo"), &frmMain::mnuRedo_Click},
        {QStringLiteral("AssignAreas"), &frmMain::mnuAssignAreas_Click},
        {QStringLiteral("ResizeArea"), &frmMain::mnuResizeArea_Click},
        {QStringLiteral("Transposition"), &frmMain::mnuTransposition_Click},
        {QStringLiteral("AddMask"), &frmMain::mnuAddMask_Click},
        {QStringLiteral("DeleteMask"), &frmMain::mnuDeleteMask_Click},
        {QStringLiteral("DeleteArea"), &frmMain::mnuDeleteArea_Click},
        {QStringLiteral("RenameMask"), &frmMain::mnuRenameMask_Click},
        {QStringLiteral("RenameArea"), &frmMain::mnuRenameArea_Click},
        {QStringLiteral("Color"), &frmMain::mnuMaskColor_Click},
        {QStringLiteral("StartSimulation"), &frmMain::mnuStartSimulation_Click},
    };
    const auto command = commands.find(key);
    if (command != commands.end())
        (this->*command->second)();
}

void frmMain::createControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));

    List1 = new QListWidget(central);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->installEventFilter(this);
    List1->viewport()->installEventFilter(this);
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_SelectionChange(); });

    auto smallButton = [central](const char* name) {
        auto* button = new QToolButton(central);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(buttonIcon(QString::fromLatin1(name)));
        button->setAutoRaise(true);
        return button;
    };
    Label10 = new QLabel(central);
    Label10->setObjectName(QStringLiteral("Label10"));
    Area = new QLineEdit(central);
    Area->setObjectName(QStringLiteral("Area"));
    UpDownArea = new UpDownControl(central);
    UpDownArea->setObjectName(QStringLiteral("UpDownArea"));
    Label9 = new QLabel(central);
    Label9->setObjectName(QStringLiteral("Label9"));
    Mask = new QLineEdit(central);
    Mask->setObjectName(QStringLiteral("Mask"));
    // Wide enough for a name of ten letters, also in a small window; a name takes what the
    // layout file can hold.
    for (QLineEdit* box : {Area, Mask}) {
        limitTextBox(box, MaxNameLength);
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 10 + 8);
        box->setMaximumWidth(150);
    }
    UpDownMask = new UpDownControl(central);
    UpDownMask->setObjectName(QStringLiteral("UpDownMask"));
    cmdColor = new QToolButton(central);
    cmdColor->setObjectName(QStringLiteral("cmdColor"));
    cmdColor->setFixedSize(22, 22);
    cmdResize = smallButton("cmdResize");
    buttonAddMask = smallButton("buttonAddMask");
    buttonDeleteMask = smallButton("buttonDeleteMask");
    DeleteArea = smallButton("DeleteArea");
    buttonRenameMask = smallButton("buttonRenameMask");
    buttonRenameArea = smallButton("buttonRenameArea");
    ScaleLabel = new QLabel(central);
    ScaleLabel->setObjectName(QStringLiteral("ScaleLabel"));
    ScaleV = new QComboBox(central);
    ScaleV->setObjectName(QStringLiteral("ScaleV"));
    for (int step = 1; step <= ZoomItemCount; ++step)
        ScaleV->addItem(QStringLiteral("%1%").arg(step * 10), step);

    Picture1 = new CanvasWidget(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setMinimumSize(100, 100);
    HScroll = new QScrollBar(Qt::Horizontal, central);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    VScroll = new QScrollBar(Qt::Vertical, central);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    for (QScrollBar* bar : {HScroll, VScroll}) {
        bar->setMinimum(0);
        bar->setSingleStep(ScrollSmallChange);
    }

    // Two rows above the canvas: the current area with its commands, then the current mask
    // with its commands; the zoom list with its label stands at their right, so that the
    // rows keep room for the names also in a small window.
    auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* layout = new QHBoxLayout;
        layout->setSpacing(4);
        for (QWidget* widget : widgets)
            layout->addWidget(widget);
        return layout;
    };
    QHBoxLayout* areaRow =
        row({Label10, Area, UpDownArea, DeleteArea, buttonRenameArea, cmdResize});
    areaRow->addStretch();
    QHBoxLayout* maskRow = row(
        {Label9, Mask, UpDownMask, cmdColor, buttonAddMask, buttonDeleteMask, buttonRenameMask});
    maskRow->addStretch();
    auto* indicators = new QGridLayout;
    indicators->setSpacing(4);
    indicators->addLayout(areaRow, 0, 0);
    indicators->addLayout(maskRow, 1, 0);
    indicators->addWidget(ScaleLabel, 0, 1);
    indicators->addWidget(ScaleV, 1, 1);
    indicators->setColumnStretch(0, 1);

    auto* canvas = new QGridLayout;
    canvas->setSpacing(0);
    canvas->addWidget(Picture1, 0, 0);
    canvas->addWidget(VScroll, 0, 1);
    canvas->addWidget(HScroll, 1, 0);

    auto* right = new QWidget(central);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(indicators);
    rightLayout->addLayout(canvas, 1);

    auto* splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(List1);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 600});
    // Neither side can be pushed out of sight, so the window cannot be made smaller than its
    // controls need; the handle is drawn as a band that shows where to drag.
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(6);
    QSplitterHandle* handle = splitter->handle(1);
    QPalette band = handle->palette();
    band.setColor(QPalette::Window, band.color(QPalette::Midlight));
    handle->setPalette(band);
    handle->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    setCentralWidget(central);

    connect(ScaleV, &QComboBox::activated, this, &frmMain::ScaleV_Click);
    connect(HScroll, &QScrollBar::valueChanged, this, &frmMain::HScroll_Change);
    connect(VScroll, &QScrollBar::valueChanged, this, &frmMain::VScroll_Change);
    connect(UpDownArea, &UpDownControl::UpClick, this, &frmMain::UpDownArea_UpClick);
    connect(UpDownArea, &UpDownControl::DownClick, this, &frmMain::UpDownArea_DownClick);
    connect(UpDownMask, &UpDownControl::UpClick, this, &frmMain::UpDownMask_UpClick);
    connect(UpDownMask, &UpDownControl::DownClick, this, &frmMain::UpDownMask_DownClick);
    connect(UpDownMask, &UpDownControl::Change, this, &frmMain::UpDownMask_Change);
    connect(cmdColor, &QToolButton::clicked, this, &frmMain::mnuMaskColor_Click);
    connect(cmdResize, &QToolButton::clicked, this, &frmMain::mnuResizeArea_Click);
    connect(buttonAddMask, &QToolButton::clicked, this, &frmMain::mnuAddMask_Click);
    connect(buttonDeleteMask, &QToolButton::clicked, this, &frmMain::mnuDeleteMask_Click);
    connect(DeleteArea, &QToolButton::clicked, this, &frmMain::mnuDeleteArea_Click);
    connect(buttonRenameMask, &QToolButton::clicked, this, &frmMain::mnuRenameMask_Click);
    connect(buttonRenameArea, &QToolButton::clicked, this, &frmMain::mnuRenameArea_Click);
    createCanvasEditor();
    // Tab runs left to right, top to bottom: the route list, the area row, the mask row with
    // the zoom list at its end, then the canvas and its scroll bars. A control made of
    // buttons brings them along in its place.
    std::vector<QWidget*> tabOrder;
    for (QWidget* control :
         {static_cast<QWidget*>(List1), static_cast<QWidget*>(Area),
          static_cast<QWidget*>(UpDownArea), static_cast<QWidget*>(DeleteArea),
          static_cast<QWidget*>(buttonRenameArea), static_cast<QWidget*>(cmdResize),
          static_cast<QWidget*>(Mask), static_cast<QWidget*>(UpDownMask),
          static_cast<QWidget*>(cmdColor), static_cast<QWidget*>(buttonAddMask),
          static_cast<QWidget*>(buttonDeleteMask), static_cast<QWidget*>(buttonRenameMask),
          static_cast<QWidget*>(ScaleV), static_cast<QWidget*>(Picture1),
          static_cast<QWidget*>(VScroll), static_cast<QWidget*>(HScroll)}) {
        tabOrder.push_back(control);
        for (QWidget* part : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            tabOrder.push_back(part);
    }
    for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);
    // A text box would take Ctrl+Z, Ctrl+A and Ctrl+C for itself.
    for (QLineEdit* box : {Area, Mask})
        box->installEventFilter(this);
}

bool frmMain::isWindowShortcut(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* action : findChildren<QAction*>()) {
        if (action->shortcuts().contains(pressed))
            return true;
    }
    return false;
}

void frmMain::createStatusBar() {
    sbStatusBar = statusBar();
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    // What the canvas does with the next click, left of the panels; it takes the room they
    // leave and wraps there into two lines, which it always keeps, so that the canvas does not
    // jump as the hint changes. Its whole text is its tool tip too.
    canvasHint = new QLabel(sbStatusBar);
    canvasHint->setObjectName(QStringLiteral("CanvasHint"));
    canvasHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    canvasHint->setWordWrap(true);
    canvasHint->setFixedHeight(2 * canvasHint->fontMetrics().lineSpacing());
    sbStatusBar->addWidget(canvasHint, 1);
    for (const PanelEntry& entry : panelEntries) {
        auto* panel = new QLabel(sbStatusBar);
        const QString key = QString::fromLatin1(entry.key);
        panel->setObjectName(key);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(50);
        sbStatusBar->addPermanentWidget(panel);
        panels_[key] = panel;
    }
    // Room for the position readout of a point of the layout plane.
    QLabel* readout = panels_[QStringLiteral("Status")];
    readout->setMinimumWidth(
        readout->fontMetrics().horizontalAdvance(QStringLiteral("10000 ; 10000")) + 8);
    panels_[QStringLiteral("Status")]->setText(QStringLiteral("Status"));

    // The date and time panels keep themselves current.
    auto* clock = new QTimer(this);
    auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        panels_[QStringLiteral("Current date")]->setText(
            QLocale().toString(now.date(), QLocale::ShortFormat));
        panels_[QStringLiteral("Current time")]->setText(
            QLocale().toString(now.time(), QLocale::ShortFormat));
    };
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
    tick();
}

QString frmMain::panelText(const QString& key) const {
    const auto panel = panels_.find(key);
    return panel == panels_.end() ? QString() : panel->second->text();
}

void frmMain::Form_Load() {
    BindFormTexts(this);
    // Alt with a letter opens a menu, a letter an entry of the open menu; entries whose
    // captions change get theirs again each time their menu opens.
    giveMnemonics(menuBar());
    for (QMenu* menu : findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, menu, [menu] { giveMnemonics(menu); });
    placeWindowFromSettings();
    Label10->setText(Text(3006));
    Label9->setText(Text(3007));
    ScaleLabel->setText(Text(3026));

    // The window starts with an empty layout, its editor idle: nothing is drawn, resized or
    // waited for. Both selectors are without anything to select, only the mask selector
    // enabled, both boxes disabled.
    ClearGraphicalData();

    for (const PanelEntry& entry : panelEntries)
        panels_[QString::fromLatin1(entry.key)]->setToolTip(Text(entry.tipNumber));
    cmdResize->setToolTip(Text(2009));
    buttonAddMask->setToolTip(Text(2002));
    buttonDeleteMask->setToolTip(Text(2003));
    DeleteArea->setToolTip(Text(2004));
    buttonRenameMask->setToolTip(Text(2006));
    buttonRenameArea->setToolTip(Text(2007));
    nameControlsForScreenReaders();

    CanvasView& view = session_.view;
    view.ViewScale = 1.0f;
    view.OffsetX = 0.0f;
    view.OffsetY = 0.0f;
    view.ViewWidth = static_cast<float>(Picture1->width());
    view.ViewHeight = static_cast<float>(Picture1->height());

    // "100%" from the plane's top-left corner; the bars reach the plane's far edges.
    showViewChoice(startViewChoice(view));

    session_.PickedY = -1.0f;
    documents_.renewRoute();
    restoreLivePanel();
}

void frmMain::placeWindowFromSettings() {
    // The outer rectangle; showEvent takes the frame off the size once it is known.
    if (!hasStoredPlacement(settings_)) {
        const QRect outer = firstStartGeometry(screen()->availableGeometry());
        move(outer.topLeft());
        resize(outer.size());
        return;
    }
    const WindowPlacement placement = readWindowPlacement(settings_);
    const double perPixel = twipsPerPixel(*this);
    move(qRound(placement.left / perPixel), qRound(placement.top / perPixel));
    resize(qRound(placement.width / perPixel), qRound(placement.height / perPixel));
}

void frmMain::saveWindowPlacement() {
    if (isMinimized())
        return;
    const double perPixel = twipsPerPixel(*this);
    const QRect outer = frameGeometry();
    writeWindowPlacement(settings_,
                         {qRound(outer.x() * perPixel), qRound(outer.y() * perPixel),
                          qRound(outer.width() * perPixel), qRound(outer.height() * perPixel)});
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The stored size is the outer size; once the frame is known, take it off the inside.
    if (!placementCorrected_) {
        placementCorrected_ = true;
        keepControlsReachable();
        const QSize frame = frameGeometry().size() - geometry().size();
        if (!frame.isEmpty())
            resize(size() - frame);
    }
}

void frmMain::keepControlsReachable() {
    // The panels of the status bar keep their room too, which the window's layout leaves out
    // of its minimum size.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(sbStatusBar->minimumSizeHint().width(), 0)));
}

void frmMain::Form_Unload() {
    // Close the other windows, the most recently opened first.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (*window != this && (*window)->isVisible())
            (*window)->close();
    }
    saveWindowPlacement();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Unsaved changes are asked about; Cancel, or a save that failed, keeps the program open.
    if (endingAfterInternalError_) {
        mayGiveUpDocuments();
    } else if (!mayGiveUpDocuments()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Left unaccepted, the key goes to the window's command instead of the text box.
    if ((watched == Area || watched == Mask) && event->type() == QEvent::ShortcutOverride &&
        isWindowShortcut(*static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        List1_KeyDown(virtualKeyCode(key->key()), shiftBits(key->modifiers()));
    } else if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            List1_MouseDown(2, mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace crosmel
