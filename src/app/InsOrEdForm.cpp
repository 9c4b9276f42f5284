/*
 * Edits one step of a route in a form whose boxes change their meaning with the operation chosen.
 * Form_Load comes first, then prepareInsert or prepareEdit, then editedStep, which shows the form
 * and returns the step or nothing. Choosing an operation, by list, by typing or from code, ends in
 * Combo1_Click, which applies a row of Layouts and records it in appliedOperation_. boxesOf ties
 * boxes to route fields, so filling the boxes and reading them back use the same pairing.
 */
#include "app/InsOrEdForm.h"

#include "base/TrimSpaces.h"
#include "program/ProgramNames.h"
#include "program/StringTable.h"
#include "route/RouteLine.h"
#include "simulation/MaterialTypes.h"
#include "ui/DescribedItems.h"
#include "ui/Dialogs.h"
#include "ui/SelectOnFocus.h"
#include "ui/TextBoxLimits.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>
#include <utility>

namespace crosmel {

namespace {

// What each operation enables, by list position (operation code - 1).
struct OperationLayout {
    bool combo2, combo3;
    // These two are captions, while each bool switches the control of its own name on or off.
    const char* label4;
    const char* label5Caption;
    bool label2, label3, label5, label6, label7, label8;
    bool text1, text2, text3, text4, text5;
};
// ETCH's value box is its depth; the depth label of SUBS and DOPE stays empty beside it.
constexpr OperationLayout Layouts[] = {
    // Combo2 Combo3 Label4 Label5  Label2 3 5 6 7 8                Text1 2 3 4 5
    {true, false, "Impu", "Depth", true, true, true, false, false, false, true, true, true, false,
     false},
    {false, false, "Thick", "Depth", true, false, false, false, false, false, true, true, false,
     false, false},
    {true, false, "Thick", "Depth", true, true, false, false, false, false, true, true, false,
     false, false},
    {false, false, "Depth", "", true, false, false, false, false, false, true, true, false, false,
     false},
    {true, false, "Peak", "Depth", false, true, true, true, false, false, false, true, true, true,
     false},
    {false, true, "Name of mask", "Depth", true, false, false, false, true, true, true, true, false,
     false, true},
};

// The arrow that combo boxes show for their list.
QIcon dropDownArrow(const QStyle& style, const QPalette& palette) {
    QPixmap arrow(12, 12);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    QStyleOption option;
    option.rect = arrow.rect();
    option.palette = palette;
    option.state = QStyle::State_Enabled;
    style.drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter);
    // The painter must let go of the pixmap before the icon takes it.
    painter.end();
    return QIcon(arrow);
}

// Operation codes start at 1, list positions at 0. The same position indexes Combo1's items,
// Layouts and AllOperations, so the three have to keep one order, and a new operation needs the
// same place in each.
int positionOf(StepOperation operation) {
    return static_cast<int>(operation) - 1;
}

} // namespace

InsOrEdForm::InsOrEdForm(QWidget* parent, Dialogs& dialogs, QString typeFilePath, Mode mode,
                         const QStringList& maskNames)
    : QDialog(parent), dialogs_(dialogs), typeFilePath_(std::move(typeFilePath)), mode_(mode) {
    setObjectName(QStringLiteral("InsOrEdForm"));
    setModal(true);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    auto* fields = new QGridLayout(Frame1);
    // label leaves column alone, while lineEdit and combo advance it. A label must therefore be
    // made just before its box: Label1 and Combo1 both get column 0, Label2 and Text1 both get
    // column 1.
    int column = 0;
    // Each label stands above its box, the boxes in one row from left to right.
    auto label = [&](const char* name, const char* caption) {
        auto* control = new QLabel(QString::fromLatin1(caption), Frame1);
        control->setObjectName(QString::fromLatin1(name));
        fields->addWidget(control, 0, column);
        return control;
    };
    auto lineEdit = [&](const char* name, const char* text) {
        auto* control = new QLineEdit(QString::fromLatin1(text), Frame1);
        control->setObjectName(QString::fromLatin1(name));
        // The route file stores Latin-1 only; other characters are refused as they are typed.
        limitTextBox(control);
        fields->addWidget(control, 1, column++);
        return control;
    };
    auto combo = [&](const char* name, const char* text, const QStringList& items) {
        auto* control = new QComboBox(Frame1);
        control->setObjectName(QString::fromLatin1(name));
        control->setEditable(true);
        // Without NoInsert, Enter would add the typed text to the list. In Combo1 such an item
        // would have a position without a row in Layouts.
        control->setInsertPolicy(QComboBox::NoInsert);
        control->addItems(items);
        // Adding items to an empty combo box makes the first one current. This undoes that, so the
        // given text is shown with no item chosen.
        control->setCurrentIndex(-1);
        control->setEditText(QString::fromLatin1(text));
        limitTextBox(control->lineEdit());
        fields->addWidget(control, 1, column++);
        return control;
    };
    QStringList operations;
    for (const StepOperation operation : AllOperations)
        operations.append(operationKeyword(operation));
    Label1 = label("Label1", "Operation");
    Combo1 = combo("Combo1", "Combo1", operations);
    // Typing an operation replaces the one proposed.
    selectAllOnFocus(Combo1, Combo1->lineEdit());
    Label2 = label("Label2", "Title");
    Text1 = lineEdit("Text1", "");
    Label3 = label("Label3", "type");
    Combo2 = combo("Combo2", "P", {});
    Label4 = label("Label4", "");
    Text2 = lineEdit("Text2", "0");
    Label5 = label("Label5", "Depth");
    Text3 = lineEdit("Text3", "0");
    Label6 = label("Label6", "Delta");
    Text4 = lineEdit("Text4", "0");
    Label7 = label("Label7", "Title of exposure");
    Text5 = lineEdit("Text5", "");
    Label8 = label("Label8", "Polar");
    Combo3 = combo("Combo3", "POSI", {QStringLiteral("POSI"), QStringLiteral("NEGA")});
    // A screen reader names each box by the caption above it, which follows the operation.
    const std::pair<QLabel*, QWidget*> captions[] = {
        {Label1, Combo1}, {Label2, Text1}, {Label3, Combo2}, {Label4, Text2},
        {Label5, Text3},  {Label6, Text4}, {Label7, Text5},  {Label8, Combo3}};
    for (const auto& [caption, box] : captions)
        caption->setBuddy(box);

    // The mask name is free text; the layout's masks are offered as it is typed and all of
    // them by the arrow in the box.
    maskNames_ = new QCompleter(maskNames, this);
    // The form owns the completer, since Combo1_Click attaches it to Text2 and detaches it again;
    // a line edit deletes a completer of its own when that is replaced.
    maskNames_->setCaseSensitivity(Qt::CaseSensitive);
    cmdMaskNames =
        Text2->addAction(dropDownArrow(*style(), palette()), QLineEdit::TrailingPosition);
    cmdMaskNames->setObjectName(QStringLiteral("cmdMaskNames"));
    cmdMaskNames->setToolTip(QStringLiteral("Masks of the layout"));
    cmdMaskNames->setVisible(false);
    // The box takes a name chosen from the list also when the arrow was clicked while another
    // box had the focus.
    connect(maskNames_, qOverload<const QString&>(&QCompleter::activated), Text2,
            &QLineEdit::setText);

    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Enter presses Command2, which accepts the step. Both buttons stay without a caption until
    // Form_Load.
    Command2->setDefault(true);
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    // The signals are connected after the boxes are filled, so the setup texts run no handler.
    // activated reports only a choice made by the user, while editTextChanged also reports text
    // set from code.
    connect(Combo1, &QComboBox::activated, this, &InsOrEdForm::Combo1_Click);
    connect(Combo1, &QComboBox::editTextChanged, this, &InsOrEdForm::Combo1_TextChanged);
    connect(cmdMaskNames, &QAction::triggered, this, &InsOrEdForm::cmdMaskNames_Click);
    connect(Command2, &QPushButton::clicked, this, &InsOrEdForm::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &InsOrEdForm::Command1_Click);
}

// Has to succeed before the form is prepared, because it fills typeItems_, from which
// prepareInsert takes the proposed type. When the type file cannot be read, it shows the fault and
// returns false with the boxes as they were.
bool InsOrEdForm::Form_Load() {
    const Result<QStringList> file = readTypeFile(typeFilePath_);
    if (const Fault* fault = std::get_if<Fault>(&file)) {
        dialogs_.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    typeItems_ = typeItemsOf(std::get<QStringList>(file));
    Combo2->addItems(typeItems_);
    QStringList descriptions;
    for (const MaterialType& type : editorMaterialTypes(std::get<QStringList>(file)))
        descriptions << type.Description;
    showItemDescriptions(Combo2, descriptions);
    // value(0) gives an empty text for an empty list, where plain indexing would be out of range.
    Combo2->setEditText(typeItems_.value(0));
    Command2->setText(Text(3000));
    Command1->setText(Text(3001));
    Label2->setText(QStringLiteral("Title"));
    return true;
}

void InsOrEdForm::prepareInsert() {
    Combo1->setEditText(Combo1->itemText(0));
    Combo2->setEditText(typeItems_.value(0));
    selectOperation(StepOperation::SUBS);
}

// Fills the boxes through the same pairs of box and field that stepFromBoxes reads, and only then
// selects the operation. Combo1_Click thus finds the step's own values in place and decides which
// of them to keep.
void InsOrEdForm::prepareEdit(const RouteStep& step) {
    // A mask name read from the line survives the MASK layout, which clears it otherwise.
    maskNameKept_ = step.Operation == StepOperation::MASK;
    const std::vector<Box>& boxes = boxesOf(step.Operation);
    const std::vector<RouteField>& fields = fieldsOf(step.Operation);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The type box shows the type item: the letter and its blank.
        const RouteField field = fields[i];
        // A type letter "P" is shown as "P "; Command2_Click trims the blank off again before the
        // step is read.
        setBoxText(boxes[i], field == &RouteStep::TypeLetter ? step.*field + u' ' : step.*field);
    }
    Combo1->setEditText(operationKeyword(step.Operation));
    selectOperation(step.Operation);
    // Combo2 is left out, because its trailing blank belongs to the type item.
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5})
        box->setText(trimSpaces(box->text()));
}

void InsOrEdForm::selectOperation(StepOperation operation) {
    // setCurrentIndex does not emit activated, so the handler is called directly. If the text
    // changed as well, Combo1_TextChanged may already have run it once.
    Combo1->setCurrentIndex(positionOf(operation));
    Combo1_Click();
}

// Typing one of the six keywords into the operation box chooses that operation, so that the
// fields shown are always those of the operation that Ok will write.
void InsOrEdForm::Combo1_TextChanged(const QString& text) {
    // A half-typed or differently cased keyword matches no item, and the fields of the last
    // operation stay in place. The comparison with appliedOperation_ keeps an operation already in
    // force from being applied again.
    const int position = Combo1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (position >= 0 && position != appliedOperation_) {
        Combo1->setCurrentIndex(position);
        Combo1_Click();
    }
}

// Applies the row of Layouts and then the operation's own rules. One choice from the list can
// arrive here twice, through editTextChanged and through activated, so a second pass straight
// after the first must change nothing. For MASK, maskNameKept_ sees to that.
void InsOrEdForm::Combo1_Click() {
    const int position = Combo1->currentIndex();
    // With no item current there is no row to apply, and the layout in force stays.
    if (position < 0)
        return;
    appliedOperation_ = position;
    Label2->setText(QStringLiteral("Title"));
    const OperationLayout& layout = Layouts[position];
    Combo2->setEnabled(layout.combo2);
    Combo3->setEnabled(layout.combo3);
    Label4->setText(QString::fromLatin1(layout.label4));
    Label5->setText(QString::fromLatin1(layout.label5Caption));
    Label2->setEnabled(layout.label2);
    Label3->setEnabled(layout.label3);
    Label5->setEnabled(layout.label5);
    Label6->setEnabled(layout.label6);
    Label7->setEnabled(layout.label7);
    Label8->setEnabled(layout.label8);
    Text1->setEnabled(layout.text1);
    Text2->setEnabled(layout.text2);
    Text3->setEnabled(layout.text3);
    Text4->setEnabled(layout.text4);
    Text5->setEnabled(layout.text5);
    const bool mask = AllOperations[static_cast<std::size_t>(position)] == StepOperation::MASK;
    // Under the other operations Text2 holds something other than a mask name, so the completer is
    // detached and the arrow hidden. Without any mask names the arrow stays hidden for MASK too.
    Text2->setCompleter(mask ? maskNames_ : nullptr);
    cmdMaskNames->setVisible(mask && maskNames_->model()->rowCount() > 0);

    // kept is true while Text2 holds a mask name. Coming from DEPO it is false, so the thickness
    // left in Text2 is cleared; choosing MASK once more finds it true and leaves the name. The
    // other operations set it back to false.
    bool& kept = maskNameKept_;
    switch (AllOperations[static_cast<std::size_t>(position)]) {
    case StepOperation::SUBS:
        Text4->setText(QStringLiteral("0"));
        Text5->clear();
        kept = false;
        break;
    case StepOperation::OXID:
    case StepOperation::DEPO:
        kept = false;
        break;
    case StepOperation::ETCH:
        // A new step starts with depth 0. In Edit mode the depth must survive, because prepareEdit
        // gets here after it has filled Text2.
        if (mode_ == Mode::Insert)
            Text2->setText(QStringLiteral("0"));
        kept = false;
        break;
    case StepOperation::DOPE:
        Label6->setText(QStringLiteral("Delta"));
        kept = false;
        break;
    case StepOperation::MASK:
        Label3->setText(QStringLiteral("Photoresist"));
        if (!kept)
            Text2->clear();
        kept = true;
        break;
    }
}

void InsOrEdForm::cmdMaskNames_Click() {
    Text2->setFocus();
    // An empty prefix matches every name, so the whole list opens whatever Text2 already holds.
    maskNames_->setCompletionPrefix(QString());
    maskNames_->complete();
}

// Checks the operation first, then the fields. A refusal shows a message and leaves the form open,
// and accepted_ is set only once every check has passed.
void InsOrEdForm::Command2_Click() {
    if (!operationOfKeyword(Combo1->currentText())) {
        tell(QStringLiteral("Unknown operation"));
        return;
    }
    const std::vector<QLineEdit*> important{Text1, Text2, Text5};
    // Only enabled boxes are required. DOPE disables Text1 and Text5, so Text2 alone must be
    // filled, while MASK needs all three.
    for (const QLineEdit* box : important) {
        // A box of blanks is as empty as an empty one: it would write an empty field.
        if (box->isEnabled() && trimSpaces(box->text()).isEmpty()) {
            tell(QStringLiteral("Some of important fields are empty!!!"));
            return;
        }
    }
    // Trimming waits until no required box is empty, and it comes before the search for spaces. So
    // " M1 " passes as "M1", while "M 1" is refused.
    for (QLineEdit* box : important) {
        if (box->isEnabled())
            box->setText(trimSpaces(box->text()));
    }
    if (Combo2->isEnabled())
        Combo2->setEditText(trimSpaces(Combo2->currentText()));
    for (const QLineEdit* box : important) {
        if (box->isEnabled() && box->text().contains(u' ')) {
            tell(QStringLiteral("Some of value of important fields have a spaces"));
            return;
        }
    }
    // Stored before accept() ends exec(), because editedStep returns accepted_ as soon as exec()
    // is over.
    accepted_ = stepFromBoxes();
    accept();
}

void InsOrEdForm::Command1_Click() {
    reject();
}

std::optional<RouteStep> InsOrEdForm::editedStep() {
    // Cleared first, so that Cancel or Esc gives nothing instead of the step of an earlier call.
    accepted_.reset();
    exec();
    return accepted_;
}

void InsOrEdForm::tell(const QString& text) {
    dialogs_.message(text, ProgramTitle, MessageIcon::None, MessageButtons::Ok);
}

// The boxes that hold the fields of each operation, in the order of its fields.
const std::vector<InsOrEdForm::Box>& InsOrEdForm::boxesOf(StepOperation operation) {
    // The order must match fieldsOf, because prepareEdit and stepFromBoxes pair the two by
    // position, and their loops run over the number of boxes. For MASK the title of exposure in
    // Text5 comes second and the mask name in Text2 third. The vectors are static, so the returned
    // references stay valid.
    static const std::vector<Box> subs{Box::Text1, Box::Combo2, Box::Text2, Box::Text3};
    static const std::vector<Box> titleAndValue{Box::Text1, Box::Text2};
    static const std::vector<Box> depo{Box::Text1, Box::Combo2, Box::Text2};
    static const std::vector<Box> dope{Box::Combo2, Box::Text2, Box::Text3, Box::Text4};
    static const std::vector<Box> mask{Box::Text1, Box::Text5, Box::Text2, Box::Combo3};
    switch (operation) {
    case StepOperation::SUBS:
        return subs;
    case StepOperation::OXID:
    case StepOperation::ETCH:
        return titleAndValue;
    case StepOperation::DEPO:
        return depo;
    case StepOperation::DOPE:
        return dope;
    case StepOperation::MASK:
        return mask;
    }
    // Reached only by a value that is none of the six cases above.
    return subs;
}

QString InsOrEdForm::boxText(Box box) const {
    switch (box) {
    case Box::Text1:
        return Text1->text();
    case Box::Text2:
        return Text2->text();
    case Box::Text3:
        return Text3->text();
    case Box::Text4:
        return Text4->text();
    case Box::Text5:
        return Text5->text();
    case Box::Combo2:
        return Combo2->currentText();
    case Box::Combo3:
        return Combo3->currentText();
    }
    return QString();
}

void InsOrEdForm::setBoxText(Box box, const QString& text) {
    switch (box) {
    case Box::Text1:
        return Text1->setText(text);
    case Box::Text2:
        return Text2->setText(text);
    case Box::Text3:
        return Text3->setText(text);
    case Box::Text4:
        return Text4->setText(text);
    case Box::Text5:
        return Text5->setText(text);
    case Box::Combo2:
        // setEditText shows the text without choosing an item, so a type that is missing from the
        // list can be shown too.
        return Combo2->setEditText(text);
    case Box::Combo3:
        return Combo3->setEditText(text);
    }
}

RouteStep InsOrEdForm::stepFromBoxes() const {
    RouteStep step;
    // The operation is the one whose layout is in force, not whatever Combo1's text says. The
    // position must be 0 or more to index the table, so an operation has to be applied before this
    // runs.
    step.Operation = AllOperations[static_cast<std::size_t>(appliedOperation_)];
    const std::vector<Box>& boxes = boxesOf(step.Operation);
    const std::vector<RouteField>& fields = fieldsOf(step.Operation);
    // Only the boxes of this operation are read: for OXID just Text1 and Text2. The other fields
    // keep the values a new RouteStep starts with, even if their boxes still hold text from an
    // earlier choice.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        step.*fields[i] = boxText(boxes[i]);
    return step;
}

} // namespace crosmel
