#include "app/SaveCrossSection.h"

#include "base/WholeFile.h"
#include "program/ProgramNames.h"
#include "simulation/CrossSection.h"
#include "simulation/CrossSectionSvg.h"
#include "simulation/PictureFile.h"
#include "ui/Dialogs.h"

#include <QFileInfo>

namespace crosmel {

void saveCrossSectionPicture(Dialogs& dialogs, const SimColumns& columns,
                             const std::vector<MaterialType>& materials) {
    std::optional<QString> path =
        dialogs.saveFile(QStringLiteral("PNG pictures (*.png);;SVG pictures (*.svg)"));
    if (!path)
        return;
    const QString suffix = QFileInfo(*path).suffix();
    if (suffix.isEmpty())
        *path += QStringLiteral(".png");
    const Outcome saved =
        suffix.compare(u"svg", Qt::CaseInsensitive) == 0
            ? writeWholeFile(*path, crossSectionSvg(columns, materials), Durability::Derived)
            : SaveStructurePicture(*path, columns, materials);
    if (const Fault* fault = std::get_if<Fault>(&saved))
        dialogs.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace crosmel
