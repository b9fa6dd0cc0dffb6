/*
 * Maps binding element tags to BindingKind and back: reading ignores letter case and accepts three
 * spellings for post forms, while writing gives one tag per kind.
 */
#include "outside/tessel/model/BindingKind.h"

#include "outside/tessel/base/AsciiText.h"

#include <string>

namespace tessel {

bool BindingKindOf(std::string_view tag, BindingKind& kind)
{
    // Upper-casing once lets "kaldra", "Kaldra" and "KALDRA" all match the same comparison.
    const std::string upper = AsciiUpper(tag);
    if (upper == "ALIASSET")
        kind = BindingKind::AliasSets;
    else if (upper == "KALDRA")
        kind = BindingKind::Datasets;
    else if (upper == "XFORMS" || upper == "XFORM" || upper == "FORM")
        kind = BindingKind::PostForms;
    else
        return false;
    return true;
}

const char* BindingTagOf(BindingKind kind)
{
    switch (kind) {
    case BindingKind::AliasSets:
        return "AliasSet";
    case BindingKind::Datasets:
        return "Kaldra";
    case BindingKind::PostForms:
        return "XForms";
    }
    // Reached only for a value outside the three enumerators, since each case returns.
    return "";
}

} // namespace tessel
