/*
 * Takes a picture of the cross-section from the user's choices to a saved file. The steps run in
 * order: choices, file name, confirmed path, encoding, writing. Backing out of any dialog ends it
 * silently, while a fault in encoding or writing ends in the same message box.
 */
#include "app/SaveCrossSection.h"

#include "app/SavePath.h"
#include "base/WholeFile.h"
#include "program/ProgramNames.h"
#include "simulation/PictureFile.h"

#include <QFileInfo>

namespace crosmel {

namespace {

const QString PictureFilters = QStringLiteral("PNG pictures (*.png);;SVG pictures (*.svg)");

} // namespace

PictureOptions chosenPictureOptions(const ShownPicture& shown, const PictureChoices& choices) {
    PictureOptions options;
    options.legend = choices.legend;
    options.axes = choices.axes;
    if (choices.title)
        options.title = choices.titleText;
    // A width or height of 0 or less means none was chosen and keeps the default of
    // PictureOptions.
    if (choices.width > 0)
        options.width = choices.width;
    if (choices.height > 0)
        options.height = choices.height;
    options.exaggeration = shown.exaggeration;
    // Reads options.height, so it has to come after the height is set above.
    options.fitHeight = shown.fitHeight && options.height;
    options.alongStart = shown.alongStart;
    return options;
}

void saveCrossSectionPicture(Dialogs& dialogs, const QString& startFolder,
                             const SimColumns& columns, const std::vector<MaterialType>& materials,
                             const ShownPicture& shown) {
    const std::optional<PictureChoices> choices =
        dialogs.choosePicture(QStringLiteral("Save picture"), shown.proposed);
    if (!choices)
        return;
    const PictureOptions options = chosenPictureOptions(shown, *choices);
    const std::optional<ChosenFile> chosen = dialogs.saveFile(PictureFilters, startFolder);
    if (!chosen)
        return;
    const std::optional<QString> path = confirmedSavePath(dialogs, *chosen, PictureFilters);
    if (!path)
        return;
    // The format follows the confirmed path, extension included: "cut.SVG" gives SVG, and whatever
    // is not svg gives PNG.
    const bool svg = QFileInfo(*path).suffix().compare(u"svg", Qt::CaseInsensitive) == 0;
    const Result<QByteArray> bytes = svg ? framedSvgBytes(*path, columns, materials, options)
                                         : framedPngBytes(*path, columns, materials, options);
    // A fault in encoding is passed on without calling writeWholeFile, so an existing file stays
    // as it was.
    const Outcome saved =
        std::holds_alternative<Fault>(bytes)
            ? Outcome(std::get<Fault>(bytes))
            : writeWholeFile(*path, std::get<QByteArray>(bytes), Durability::Derived);
    if (const Fault* fault = std::get_if<Fault>(&saved))
        dialogs.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace crosmel
