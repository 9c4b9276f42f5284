#include "app/SaveCrossSection.h"

#include "app/SavePath.h"
#include "base/WholeFile.h"
#include "program/ProgramNames.h"
#include "simulation/CrossSection.h"
#include "simulation/CrossSectionSvg.h"
#include "simulation/PictureFile.h"
#include "ui/Dialogs.h"

#include <QFileInfo>

namespace crosmel {

namespace {

const QString PictureFilters = QStringLiteral("PNG pictures (*.png);;SVG pictures (*.svg)");

} // namespace

void saveCrossSectionPicture(Dialogs& dialogs, const QString& startFolder,
                             const SimColumns& columns,
                             const std::vector<MaterialType>& materials) {
    const std::optional<ChosenFile> chosen = dialogs.saveFile(PictureFilters, startFolder);
    if (!chosen)
        return;
    const std::optional<QString> path = confirmedSavePath(dialogs, *chosen, PictureFilters);
    if (!path)
        return;
    const bool svg = QFileInfo(*path).suffix().compare(u"svg", Qt::CaseInsensitive) == 0;
    const Outcome saved =
        svg ? writeWholeFile(*path, crossSectionSvg(columns, materials), Durability::Derived)
            : SaveStructurePicture(*path, columns, materials);
    if (const Fault* fault = std::get_if<Fault>(&saved))
        dialogs.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace crosmel
