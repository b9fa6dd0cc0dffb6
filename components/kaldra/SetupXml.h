#pragma once

// The bindings' XML as the grid hands it over and takes it back.
//
// Reading: the root is the first of an "Orlan" element, a "Tessel" element,
// or an "Orlan" child of the root (then its following siblings are read).
// Under it, AliasSet, Kaldra and XForms/XForm/Form elements become sets of
// one collection, whatever editor reads them; their Alias, Field (and, for
// forms, Alias, AliasSet and Kaldra) children become items. A set or item
// met twice is merged. A text that does not parse gives no sets.
//
// Writing: one writer per editor, lines ending in CR LF, values in single
// quotes (the dataset style in double quotes). Values are written with the
// characters that would end or break them (& < > ' ") as entities, which the
// reader turns back.

#include "components/kaldra/SetCollection.h"

#include <string>
#include <string_view>

namespace kaldra {

void ReadSetupXml(const std::string& text, CSetCollection& collection);

std::string WriteAliasXml(const CSetCollection& collection);
std::string WriteKaldraXml(const CSetCollection& collection);
std::string WriteXFormXml(const CSetCollection& collection);

// The inputs the editors read when the grid passes an empty text.
std::string DefaultAliasInput(int row, int column);
std::string DefaultKaldraInput(int top, int left, int bottom, int right);
std::string DefaultXFormInput();

} // namespace kaldra
