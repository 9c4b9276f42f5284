/*
 * Holds the quick start guide as one fixed text: a heading, six numbered steps and a closing
 * paragraph of keys, with blank lines between them.
 */
#include "app/QuickStart.h"

namespace crosmel {

QString quickStartText() {
    // The compiler joins the pieces with nothing between them, so each piece that breaks off
    // inside a sentence needs its trailing blank. Menu entries and shortcuts are written out as
    // plain words: changing one elsewhere does not change it here, so the guide has to be edited
    // along with it.
    return QStringLiteral(
        "From an empty document to a cross-section:\n\n"
        "1. Draw an area: click on the canvas for each vertex; a right click closes it "
        "(3 vertices or more). Without a mouse, Tab to the canvas: the arrow keys move its "
        "crosshair (Shift: ten times as far, Ctrl: one unit), Enter places a vertex, Shift+Enter "
        "closes the area and Esc takes the last vertex back. The first area gets a mask of its "
        "own, named 1.\n\n"
        "2. Name the mask as the route will call it: Edit > Rename mask. Edit > Add mask makes "
        "another one; the arrows beside the Mask box choose the current mask, which a new area "
        "belongs to.\n\n"
        "3. Build the route from the top down: Edit > Append step (Ctrl+Shift+A) adds each step "
        "after the last one. Start with SUBS (the substrate), then for example OXID and DEPO.\n\n"
        "4. Pattern a layer: a MASK step names the mask, with its polarity (POSI or NEGA); the "
        "ETCH or DOPE step after it acts where the mask opens.\n\n"
        "5. Press F9 (File > Start simulation) and click on the layout, or press Enter at the "
        "crosshair: the cut is the horizontal line through that point.\n\n"
        "6. In the simulation window press Start simulation to run the whole route, or Next "
        "for one step at a time.\n\n"
        "Keys: Ctrl+S saves, Ctrl+Z undoes the last change, to the route or to the layout, and "
        "Ctrl+Y puts it back; Insert, Enter and Delete work on the route list, Ctrl with the "
        "mouse wheel zooms, and View > Zoom to fit shows the whole layout.");
}

} // namespace crosmel
