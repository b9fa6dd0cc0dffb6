#pragma once

// Text inside variants, for the conversions between variant types: the text
// form of a scalar, and a scalar read from text.

#include "platform/automation/Variant.h"

#include <optional>
#include <string>

namespace automation::conversion {

// The text form of a scalar; nothing for types without one.
std::optional<std::string> TextOf(const VARIANT& v, USHORT flags);

// A variant of the scalar type (not VT_BSTR) read from the text: a number,
// "true"/"false" for VT_BOOL, a date or time for VT_DATE.
HRESULT FromText(BSTR text, VARTYPE type, VARIANT& out);

} // namespace automation::conversion
