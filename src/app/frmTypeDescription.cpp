/*
 * Edits the table of material types, which is read from and written back to the type file. Three
 * parallel lists hold the abbreviation, the description and, hidden, the colour index; the same
 * row in each makes up one type. Additions, removals and selection changes therefore go to all
 * three, with settingOthers_ holding back the signals this causes. Form_Load has to succeed before
 * the window is shown. Add and Remove change only the lists, and the file is written by Save
 * alone.
 */
#include "app/frmTypeDescription.h"

#include "program/ProgramNames.h"
#include "simulation/MaterialTypes.h"
#include "ui/AccessibleNames.h"
#include "ui/Dialogs.h"
#include "ui/TextBoxLimits.h"

#include <QColor>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace crosmel {

namespace {

// The colour of an empty preview.
const QColor NeutralGrey(192, 192, 192);

// Colours the Window role of the palette. It shows because newShape turns on autoFillBackground; a
// QFrame would not paint it otherwise.
void fill(QFrame* shape, const QColor& color) {
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, color);
    shape->setPalette(palette);
}

QFrame* newShape(const char* name, QWidget* parent) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setFrameShape(QFrame::Box);
    shape->setAutoFillBackground(true);
    fill(shape, NeutralGrey);
    return shape;
}

} // namespace

frmTypeDescription::frmTypeDescription(QString typeFilePath, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      typeFilePath_(std::move(typeFilePath)), dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmTypeDescription"));
    setWindowTitle(QStringLiteral("Type Description"));
    setModal(true);

    auto label = [this](const char* name, const char* caption) {
        auto* control = new QLabel(QString::fromLatin1(caption), this);
        control->setObjectName(QString::fromLatin1(name));
        return control;
    };
    auto list = [this](const char* name) {
        auto* control = new QListWidget(this);
        control->setObjectName(QString::fromLatin1(name));
        control->setSelectionMode(QAbstractItemView::SingleSelection);
        return control;
    };
    auto button = [this](const char* name, const char* caption) {
        auto* control = new QPushButton(QString::fromLatin1(caption), this);
        control->setObjectName(QString::fromLatin1(name));
        control->setAutoDefault(false);
        return control;
    };
    Label2 = label("Label2", "Description");
    Label1 = label("Label1", "Abbreviation");
    List2 = list("List2");
    List1 = list("List1");
    List1->setFixedWidth(60);
    // Keeps each type's colour index as decimal text. It is hidden and has no place in the grid,
    // but it takes part in every change of rows and selection.
    TempList = list("TempList");
    TempList->hide();
    RemoveButton = button("RemoveButton", "Remove");
    Label5 = label("Label5", "Color of current type");
    Label6 = label("Label6", "");
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Shape1 = newShape("Shape1", this);
    Shape1->setFixedSize(120, 24);
    Label4 = label("Label4", "New");
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // An abbreviation is a single character.
    Text1->setMaxLength(1);
    // The type file stores Latin-1 only.
    limitTextBox(Text1);
    limitTextBox(Text2);
    Text1->setFixedWidth(60);
    Label3 = label("Label3", "Color");
    ColorCombo = new QComboBox(this);
    ColorCombo->setObjectName(QStringLiteral("ColorCombo"));
    ColorCombo->setEditable(true);
    // Typed text must not become an entry: the position of an entry is its palette index, on which
    // refreshPreview and ColorCombo_Click rely.
    ColorCombo->setInsertPolicy(QComboBox::NoInsert);
    // Colour names count as written: the completion must not turn "black" into "Black".
    ColorCombo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    for (int index = 0; index < PaletteSize; ++index)
        ColorCombo->addItem(paletteColorName(index));
    // No colour is chosen at first, which agrees with the grey of Shape2.
    ColorCombo->setCurrentIndex(-1);
    Shape2 = newShape("Shape2", this);
    Shape2->setFixedSize(24, 24);
    AddButton = button("AddButton", "Add");
    CancelButton = button("CancelButton", "Cancel");
    SaveButton = button("SaveButton", "Save");

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(List2, 1, 0, 4, 1);
    grid->addWidget(List1, 1, 1, 4, 1);
    grid->addWidget(RemoveButton, 1, 2);
    grid->addWidget(Label5, 2, 2);
    grid->addWidget(Label6, 3, 2);
    grid->addWidget(Shape1, 4, 2);
    grid->addWidget(Label4, 5, 0);
    grid->addWidget(Label3, 5, 2);
    grid->addWidget(Text2, 6, 0);
    grid->addWidget(Text1, 6, 1);
    grid->addWidget(ColorCombo, 6, 2);
    grid->addWidget(Shape2, 6, 3);
    grid->addWidget(AddButton, 7, 0);
    grid->addWidget(CancelButton, 7, 1);
    grid->addWidget(SaveButton, 7, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // What a screen reader tells of each box: the caption above it.
    Label2->setBuddy(List2);
    Label1->setBuddy(List1);
    Label3->setBuddy(ColorCombo);
    nameListsByTheirCaptions(*this);
    Text2->setAccessibleName(QStringLiteral("New description"));
    Text1->setAccessibleName(QStringLiteral("New abbreviation"));

    // Only the two visible lists are watched. TempList just follows them and cannot be operated by
    // the user.
    for (QListWidget* shown : {List1, List2}) {
        shown->installEventFilter(this);
        connect(shown, &QListWidget::itemSelectionChanged, this,
                [this, shown] { List_SelectionChanged(*shown); });
    }
    // The activated signal comes from a choice by the user only, so resetting the box in
    // AddButton_Click does not run the handler.
    connect(ColorCombo, &QComboBox::activated, this, &frmTypeDescription::ColorCombo_Click);
    connect(AddButton, &QPushButton::clicked, this, &frmTypeDescription::AddButton_Click);
    connect(RemoveButton, &QPushButton::clicked, this, &frmTypeDescription::RemoveButton_Click);
    connect(SaveButton, &QPushButton::clicked, this, &frmTypeDescription::SaveButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmTypeDescription::CancelButton_Click);
}

// Returns false after reporting an unreadable file; the caller then does not open the window.
bool frmTypeDescription::Form_Load() {
    const Result<QStringList> file = readTypeFile(typeFilePath_);
    if (const Fault* fault = std::get_if<Fault>(&file)) {
        dialogs_.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    // Each type adds one row to every list, which keeps the rows aligned.
    for (const MaterialType& type : editorMaterialTypes(std::get<QStringList>(file))) {
        List1->addItem(type.Abbreviation);
        List2->addItem(type.Description);
        TempList->addItem(QString::number(type.ColorIndex));
    }
    // Set through the view, so that a list taking the focus does not make its first entry
    // current (shown selected in the other lists, yet not selected for Remove).
    for (QListWidget* list : {List1, List2, TempList})
        list->setCurrentIndex(QModelIndex());
    refreshPreview();
    return true;
}

// Sees the keys before the list does. Page keys are replaced and go no further; other keys are
// followed by List_KeyDown and then still reach the list, which makes its own move.
bool frmTypeDescription::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == List1 || watched == List2)) {
        auto& list = *static_cast<QListWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
            // A page key moves by one line only, exactly like its arrow key.
            QKeyEvent arrow(QEvent::KeyPress,
                            key->key() == Qt::Key_PageUp ? Qt::Key_Up : Qt::Key_Down,
                            key->modifiers());
            // The arrow key passes through this same filter, so List_KeyDown runs for it as for a
            // real one.
            QCoreApplication::sendEvent(&list, &arrow);
            return true;
        }
        List_KeyDown(list, key->key());
    }
    return QDialog::eventFilter(watched, event);
}

// Runs before the list moves its own selection: the other two lists are set to where this
// one is about to go.
void frmTypeDescription::List_KeyDown(QListWidget& list, int key) {
    const int index = list.currentRow();
    const int last = list.count() - 1;
    // Starting from the current row, a key that moves nothing leaves the others where they are. In
    // a list of 5, Down on row 2 gives 3, and on row 4 it stays 4.
    int target = index;
    switch (key) {
    case Qt::Key_Up:
        if (index > 0)
            target = index - 1;
        break;
    case Qt::Key_Down:
        if (index < last)
            target = index + 1;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    default:
        break;
    }
    // Without a current line every moving key lands on the first one.
    const bool moving =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End;
    if (index < 0 && moving && last >= 0)
        target = 0;
    // The preview reads the row of TempList, so it has to be refreshed after the others are set.
    setOthers(list, target);
    refreshPreview();
}

// Any other change of a list's selection (a mouse press or drag, also one below the entries
// that leaves nothing selected) is followed by the others.
void frmTypeDescription::List_SelectionChanged(QListWidget& list) {
    // Setting the other lists makes them signal too. Without this test each of them would in turn
    // set the list that started the change.
    if (settingOthers_)
        return;
    // A list can have a current row with nothing selected, so the selection is asked first and -1
    // stands for none.
    setOthers(list, list.selectedItems().isEmpty() ? -1 : list.currentRow());
    refreshPreview();
}

// The given list is left alone, as it makes its own move. The flag is a plain bool, not a counter:
// a nested call would clear it too early for the outer one.
void frmTypeDescription::setOthers(const QListWidget& list, int row) {
    settingOthers_ = true;
    for (QListWidget* other : {List1, List2, TempList}) {
        if (other != &list)
            other->setCurrentRow(row);
    }
    settingOthers_ = false;
}

void frmTypeDescription::refreshPreview() {
    // The selection is tested as well as the row, since a current row need not be selected.
    // Without one the preview turns grey and the colour name is emptied.
    const int row = TempList->selectedItems().isEmpty() ? -1 : TempList->currentRow();
    if (row < 0) {
        Label6->setText(QString());
        fill(Shape1, NeutralGrey);
        return;
    }
    // The same number serves as the index in the combo box, for the name, and in the palette, for
    // the colour.
    const int color = TempList->item(row)->text().toInt();
    Label6->setText(ColorCombo->itemText(color));
    fill(Shape1, PaletteColor(color));
}

void frmTypeDescription::ColorCombo_Click(int index) {
    fill(Shape2, PaletteColor(index));
}

// The checks lie in newMaterialType, which gets the abbreviations already listed along with the
// input. On a refusal its text is shown and the boxes keep their contents, so the user can correct
// them.
void frmTypeDescription::AddButton_Click() {
    QStringList listed;
    for (int i = 0; i < List1->count(); ++i)
        listed << List1->item(i)->text();
    const Result<MaterialType> added =
        newMaterialType(listed, Text1->text(), Text2->text(), ColorCombo->currentText());
    if (const Fault* refusal = std::get_if<Fault>(&added)) {
        tell(refusal->text);
        return;
    }
    const MaterialType& type = std::get<MaterialType>(added);
    // While the rows are being added the lists differ in length. The flag keeps a selection signal
    // from being answered in between.
    settingOthers_ = true;
    List1->addItem(type.Abbreviation);
    List2->addItem(type.Description);
    TempList->addItem(QString::number(type.ColorIndex));
    settingOthers_ = false;
    // The input is emptied only after the type was added, ready for the next one.
    Text1->clear();
    Text2->clear();
    ColorCombo->setCurrentIndex(-1);
    ColorCombo->clearEditText();
    fill(Shape2, NeutralGrey);
}

void frmTypeDescription::RemoveButton_Click() {
    if (List2->selectedItems().isEmpty())
        return;
    const int removed = List2->currentRow();
    // Asked before any row is taken out, so the count passed still includes the removed one.
    const int next = selectionAfterRemove(removed, List2->count());
    settingOthers_ = true;
    for (QListWidget* list : {List2, TempList, List1}) {
        // takeItem gives up ownership of the item, so it has to be deleted here. The same row goes
        // from all three lists, or the types below it would get the wrong colours.
        delete list->takeItem(removed);
        list->setCurrentRow(next);
    }
    settingOthers_ = false;
    // Needed because the flag kept List_SelectionChanged from refreshing the preview.
    refreshPreview();
}

// Puts each type together again from the same row of the three lists, with the colour text turned
// back into a number: "5" becomes 5.
void frmTypeDescription::SaveButton_Click() {
    std::vector<MaterialType> types;
    for (int i = 0; i < List1->count(); ++i) {
        types.push_back({List1->item(i)->text(), List2->item(i)->text(),
                         static_cast<std::int16_t>(TempList->item(i)->text().toInt())});
    }
    // A table that could not be written stays open, so that nothing is lost.
    const Outcome written = writeTypeFile(typeFilePath_, types);
    if (const Fault* fault = std::get_if<Fault>(&written)) {
        dialogs_.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // Reached only once the file has been written.
    accept();
}

// Leaves the file untouched; types added or removed since loading are dropped with the lists.
void frmTypeDescription::CancelButton_Click() {
    reject();
}

// Used for refused input and shown without an icon, while file errors carry the exclamation mark.
void frmTypeDescription::tell(const QString& text) {
    dialogs_.message(text, ProgramTitle, MessageIcon::None, MessageButtons::Ok);
}

} // namespace crosmel
