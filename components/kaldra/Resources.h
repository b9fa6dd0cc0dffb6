#pragma once

// The component's dialog templates (in the user's language) and its strip of
// header icons.

#include "platform/base/Types.h"
#include "platform/ui/DialogTemplate.h"

#include <vector>

namespace kaldra {

constexpr UINT IDD_ALIAS_SET = 201;
constexpr UINT IDD_BIND_FIELD = 204;
constexpr UINT IDD_KALDRA_SET = 207;
constexpr UINT IDD_POST_FORM = 209;

// Transparent colour of the header icons (magenta).
constexpr COLORREF HeaderIconMask = 0xFF00FF;

ui::DialogTemplate AliasSetTemplate(bool chinese);
ui::DialogTemplate KaldraSetTemplate(bool chinese);
ui::DialogTemplate PostFormTemplate(bool chinese);
// The bind-field dialog exists only in Chinese.
ui::DialogTemplate BindFieldTemplate();

// Three 16-pixel icons side by side as a PNG: a key, a database, a note.
std::vector<BYTE> HeaderIconStrip();

} // namespace kaldra
