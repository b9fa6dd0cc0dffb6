#pragma once

// The kinds of binding definitions a report keeps in its bindings text, and
// the element names that define them.

#include <string_view>

namespace tessel {

enum class BindingKind { AliasSets, Datasets, PostForms };

// The kind an element of that tag name (any letter case) defines: "AliasSet",
// "Kaldra", and "XForms" (also "XForm" and "Form"). False for any other tag.
bool BindingKindOf(std::string_view tag, BindingKind& kind);

// The tag the grid writes for a kind: "AliasSet", "Kaldra" or "XForms".
const char* BindingTagOf(BindingKind kind);

} // namespace tessel
