#pragma once

// The grid's right-click menu as an XML import defines it (OrlanMenu): items
// that name one of the grid's own commands, separators and submenus. The
// window shows it in place of its built-in menu.

#include <string>
#include <vector>

namespace tessel {

struct PopupMenuItem {
    std::string name; // the command the grid carries out when the item is chosen
    std::string caption; // "&" marks the access key, "&&" stands for "&"
    bool separator = false;
    bool submenu = false; // a POPUP: `items` are its entries
    std::vector<PopupMenuItem> items;

    bool operator==(const PopupMenuItem&) const = default;
};

using PopupMenu = std::vector<PopupMenuItem>;

} // namespace tessel
