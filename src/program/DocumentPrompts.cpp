/*
 * Decides what a command must ask before it gives up documents, and how a save then has to go.
 * Both functions only read the changed state and the names from Documents; asking and writing are
 * left to the caller.
 */
#include "program/DocumentPrompts.h"

#include "program/ProgramNames.h"

namespace crosmel {

std::optional<SavePrompt> savePrompt(const Documents& documents, GivingUp givingUp) {
    SavePrompt prompt;
    // Each test excludes the other document, so GivingUp::Documents passes both.
    if (givingUp != GivingUp::Layout && documents.ChangeCurData())
        prompt.files << documents.SimFileName();
    if (givingUp != GivingUp::Route && documents.ChangeGraphData())
        prompt.files << documents.TopFileName();
    if (prompt.files.isEmpty())
        return std::nullopt;
    // Yes on the route's question saves the pair, so the layout is then no longer asked about.
    prompt.yesSaves = givingUp == GivingUp::Layout ? SaveScope::Layout : SaveScope::Documents;
    prompt.cancelKeepsAndGoesOn = givingUp == GivingUp::Route;
    return prompt;
}

SaveWay saveWay(const Documents& documents, SaveScope scope) {
    switch (scope) {
    case SaveScope::Documents:
        if (!documents.ChangeCurData() && !documents.ChangeGraphData())
            return SaveWay::Nothing;
        // The route's name decides for the pair: with only the layout changed, a route still
        // called NonameRoute leads to ChooseName.
        return documents.SimFileName() == NonameRoute ? SaveWay::ChooseName : SaveWay::Write;
    case SaveScope::Layout:
        if (!documents.ChangeGraphData())
            return SaveWay::Nothing;
        return documents.TopFileName() == NonameLayout ? SaveWay::ChooseName : SaveWay::Write;
    }
    return SaveWay::Nothing;
}

} // namespace crosmel
