#pragma once

// Texts of the grid's setup dialogs in the user's language.

#include "platform/base/Language.h"
#include "platform/ui/Text.h"

#include <QString>

namespace tessel {

// The English or the Chinese text (both code page 936), by the user's language.
inline QString Say(const char* english, const char* chinese)
{
    return ui::ToQString(base::IsChineseUserInterface() ? chinese : english);
}

} // namespace tessel
