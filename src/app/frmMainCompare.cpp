// Comparing the live cross-section with a reference route or answer key.
#include "app/frmLiveCrossSection.h"
#include "app/frmMain.h"
#include "program/LiveComparison.h"
#include "program/ProgramNames.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QMenu>

namespace crosmel {

namespace {

const QString ReferenceFilter =
    QStringLiteral("Routes and answer keys (*.sim *.top *.json);;All Files (*)");

} // namespace

// Needs the File menu and LiveCrossSection to exist already: the menu is looked up by its object
// name and used at once.
void frmMain::createCompareEntries() {
    // In the File menu after Start simulation.
    auto* mnuFile = findChild<QMenu*>(QStringLiteral("mnuFile"));
    const QList<QAction*> entries = mnuFile->actions();
    // If the start entry is the last one, the index is past the end and value() gives null, which
    // makes insertAction append. Both new entries go before the same action, so Compare stands
    // above Clear.
    QAction* before = entries.value(
        entries.indexOf(findChild<QAction*>(QStringLiteral("mnuStartSimulation"))) + 1);
    auto* compare = new QAction(QStringLiteral("Compare with reference..."), mnuFile);
    compare->setObjectName(QStringLiteral("mnuCompareReference"));
    mnuFile->insertAction(before, compare);
    connect(compare, &QAction::triggered, this, &frmMain::mnuCompareReference_Click);
    auto* clear = new QAction(QStringLiteral("Clear reference"), mnuFile);
    clear->setObjectName(QStringLiteral("mnuClearReference"));
    clear->setEnabled(false);
    mnuFile->insertAction(before, clear);
    connect(clear, &QAction::triggered, this, &frmMain::mnuClearReference_Click);
    // The panel's signal alone switches the Clear entry, which starts disabled.
    connect(LiveCrossSection, &frmLiveCrossSection::referenceChanged, clear, &QAction::setEnabled);
}

void frmMain::mnuCompareReference_Click() {
    const std::optional<QString> chosen = chooseFileToOpen(ReferenceFilter);
    if (!chosen)
        return;
    // The file is read before the panel is touched, so a failed read leaves the panel and its
    // present reference as they were.
    Result<LiveReference> read = readLiveReference(*chosen);
    if (const Fault* fault = std::get_if<Fault>(&read)) {
        dialogs_.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // The comparison shows in the live panel, which takes the documents before the key may
    // move its cut and step.
    if (!LiveCrossSection->isVisible())
        LiveCrossSection->toggleViewAction()->trigger();
    showLiveDocuments();
    LiveReference& reference = std::get<LiveReference>(read);
    // The place must be worked out before the next line moves the reference away, and after the
    // documents are shown.
    const std::optional<KeyPlace> place = keyPlace(reference, documents_.route().lines.size());
    LiveCrossSection->setReference(std::move(reference), place);
}

void frmMain::mnuClearReference_Click() {
    LiveCrossSection->clearReference();
}

} // namespace crosmel
