/*
 * Looks up the program's fixed texts by number in a table built at compile time. The table is
 * ordered by number and the order is checked during compilation, so a lookup is a binary search
 * with no setup at run time. One lookup reports a number that names no text, and the other wraps
 * it and turns that case into an empty string. Nothing here changes after compilation, so calls
 * need no particular order.
 */
#include "program/StringTable.h"

#include "program/BuildSettings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace crosmel {

namespace {

// One row of the table. It holds a plain pointer instead of a QString so that the whole array can
// be constexpr; the QString is made only when a text is asked for.
struct Entry {
    int number;
    const char* text;
};

// Sorted by number.
constexpr std::array entries{
    Entry{1000, "&File"},
    Entry{1001, "&New"},
    Entry{1002, "&Open"},
    Entry{1004, "&Save"},
    Entry{1005, "Save &As..."},
    Entry{1011, "Type &Description..."},
    Entry{1012, "E&xit"},
    Entry{1013, "&Help"},
    Entry{1016, "&About Crosmel..."},
    Entry{1022, "Copy areas"},
    Entry{1023, "Paste areas"},
    Entry{1040, "About Crosmel"},
    Entry{1047, "Edit"},
    Entry{2000, "Undo"},
    Entry{2001, "Assign areas"},
    Entry{2002, "Add mask"},
    Entry{2003, "Delete mask"},
    Entry{2004, "Delete area"},
    Entry{2006, "Rename mask"},
    Entry{2007, "Rename area"},
    Entry{2008, "Start simulation"},
    Entry{2009, "Resize area"},
    Entry{2010, "Transposition for all areas"},
    Entry{2121, "Insert"},
    Entry{2122, "Edit"},
    Entry{2123, "Delete"},
    Entry{3000, "Ok"},
    Entry{3001, "Cancel"},
    Entry{3002, "Masks"},
    Entry{3003, "Areas of mask"},
    Entry{3004, "Other areas"},
    Entry{3005, "Redraw areas of mask on key up"},
    Entry{3006, "Area"},
    Entry{3007, "Mask"},
    Entry{3008, "Adding new mask"},
    Entry{3009, "Enter new mask name"},
    Entry{3010, "Error"},
    Entry{3011, "All areas should be associated with any of masks"},
    Entry{3012, "Error"},
    Entry{3013, "Impossible to reassign areas & masks, because there are no masks at all"},
    Entry{3014, "Error"},
    Entry{3015, "Can't delete the last mask"},
    Entry{3016, "Deleting mask"},
    Entry{3017, "Are you really going to delete mask:"},
    Entry{3018, "Internal error"},
    Entry{3020, "Internal error: contact manufacturer, Undo stack contains add point without "
                "previous polygon finished"},
    Entry{3022, "Undo changes"},
    Entry{3023, "Do not save any of changes made?"},
    Entry{3024, "Area with such a name already exists. Press Ok to rename it or Cancel to undo"},
    Entry{3025, "Mask with such a name already exists. Press Ok to rename it or Cancel to undo"},
    Entry{3026, "Scale"},
    Entry{3027, "Next"},
    Entry{3028, "Pause"},
    Entry{3029, "Start simulation"},
    Entry{3030, "Exit simulation"},
    Entry{3031, "Steps made"},
    Entry{3032, "Current technological step"},
    Entry{3033, "Next technological step"},
    Entry{3035, "Do not simulate"},
    Entry{3036, "Simulate"},
    Entry{3037, "Mask:"},
    Entry{3038, " not found. We propose you either to skip mask or to stop simulation."},
    Entry{3039, "Impossible to copy areas, because there are no areas at all"},
    Entry{3040, "Areas to be pasted"},
    Entry{3041, "Program areas buffer is empty."},
    Entry{3042, "Do not paste"},
    Entry{3043, "Mask color"},
    Entry{3334, CROSMEL_LICENSEE},
    Entry{3335, "for Windows 95"},
    Entry{3401, "Status"},
    Entry{3402, "Text data changed : Graphical data changed"},
    Entry{3403, "Current date"},
    Entry{3404, "Current time"},
    Entry{3405, "Mask current:total Area current:total"},
    Entry{3406, " At "},
    Entry{3407, " Lightened "},
    Entry{3500, "Edit current mask name"},
    Entry{3501, "Edit current mask name, when finished press Ok to confirm changes or Cancel to "
                "undo them."},
    Entry{3502, "Add group prefix"},
    Entry{3503, "Enter name prefix to add for each area"},
    Entry{3504, "Specify color for mask :"},
    Entry{3506, "Choose simulation under-go coefficient :"},
    Entry{3507, "Edit current area name"},
    Entry{3508, "Edit current area name, when finished press Ok to confirm changes or Cancel to "
                "undo them."},
};

// The binary search in resourceText relies on this order, so a row added out of place stops the
// build instead of making some numbers unfindable. Two equal neighbours still pass, because
// neither is less than the other; the search would then return the first of them.
static_assert(std::is_sorted(entries.begin(), entries.end(),
                             [](const Entry& a, const Entry& b) { return a.number < b.number; }));

} // namespace

// Numbers have gaps, so the search can end on a neighbour: 1003 stops at the row of 1004, the
// numbers differ and the result is nullopt.
std::optional<QString> resourceText(int number) {
    const auto found = std::lower_bound(entries.begin(), entries.end(), number,
                                        [](const Entry& e, int n) { return e.number < n; });
    // The end test has to come first. For a number above the last row, such as 4000, found is the
    // end iterator and must not be dereferenced.
    if (found == entries.end() || found->number != number)
        return std::nullopt;
    // Each byte becomes one character, so table texts have to stay within Latin-1.
    return QString::fromLatin1(found->text);
}

// The caller can't tell a missing number from an empty text here; resourceText keeps the two
// apart.
QString Text(int number) {
    return resourceText(number).value_or(QString());
}

} // namespace crosmel
