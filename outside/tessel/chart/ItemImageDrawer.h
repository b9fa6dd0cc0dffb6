#pragma once

// Installs the drawer that gives the file formats pictures of anchored items
// (files/ItemImages.h): pictures as their own bytes, charts drawn by the
// chart painter.

namespace tessel {

class CItemImageDrawer {
public:
    static void Install();
};

} // namespace tessel
