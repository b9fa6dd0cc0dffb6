#pragma once

// The automation truth value of a C++ one, for the grid's members.

#include "platform/automation/Automation.h"

namespace tessel {

inline VARIANT_BOOL Bool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

} // namespace tessel
