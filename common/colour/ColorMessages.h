#pragma once

// What the colour picker tells its parent, and the palette its button
// (wParam = colour value; lParam = the button's control id, or the tag the
// palette was opened with).

#include "platform/ui/WindowMessages.h"

namespace colour {

constexpr UINT UM_PICK_CHANGE = WM_USER + 1001; // the hovered colour changed
constexpr UINT UM_PICK_OPEN = WM_USER + 1002; // the palette opened
constexpr UINT UM_PICK_CLOSE = WM_USER + 1003; // the palette closed (before OK or cancel)
constexpr UINT UM_PICK_OK = WM_USER + 1004; // a colour was chosen
constexpr UINT UM_PICK_CANCEL = WM_USER + 1005; // the choice was cancelled

} // namespace colour
