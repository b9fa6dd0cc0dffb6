#pragma once

// The designer's menus as data, in English or Chinese: the report menu bar
// (129), the empty-workspace menu bar (128) and the three drop-down menus of
// the tool-bar buttons (139 chart, 140 new, 141 open).

#include "platform/ui/MenuResource.h"

namespace resources {

ui::MenuResource ReportMenu(bool chinese);
ui::MenuResource EmptyWorkspaceMenu(bool chinese);
ui::MenuResource ChartMenu(bool chinese);
ui::MenuResource FileNewMenu(bool chinese);
ui::MenuResource FileOpenMenu(bool chinese);

} // namespace resources
