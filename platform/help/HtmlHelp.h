#pragma once

// The HTML Help entry point: shows a compiled help file in the help viewer's
// window. `file` is the file's path, optionally followed by "::" and a topic
// inside it ("Plinth.chm::/menus/file.html") or by ">" and a window name
// (ignored). One window serves each file; asking again brings it forward at
// the new topic.
//
// Returns the viewer window's handle, or 0 when the file is missing,
// unreadable or not a compiled help file (nothing is shown then), when there
// is no graphical application, or for HH_CLOSE_ALL.

#include "platform/base/Types.h"
#include "platform/ui/WindowMessages.h"

using DWORD_PTR = UINT_PTR;

// Opens at the topic given in `file`, else at `data` (a topic as an 8-bit
// string) when not 0, else at the file's default topic.
constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
// As HH_DISPLAY_TOPIC, with the contents, index or search pane in front. For
// the index, `data` may carry a keyword to look up.
constexpr UINT HH_DISPLAY_TOC = 0x0001;
constexpr UINT HH_DISPLAY_INDEX = 0x0002;
constexpr UINT HH_DISPLAY_SEARCH = 0x0003;
// A numbered context: the suite's help files map no numbers, so this shows
// the default topic.
constexpr UINT HH_HELP_CONTEXT = 0x000F;
// Closes every help window; `file` may be null.
constexpr UINT HH_CLOSE_ALL = 0x0012;

HWND HtmlHelp(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);
