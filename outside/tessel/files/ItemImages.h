#pragma once

// Pictures of anchored items for the formats that hold pictures but not the
// grid's items themselves (workbooks, pages). Drawing needs the painters of
// the chart room, which sits above the file formats, so that room installs
// the drawer (CItemImageDrawer::Install) and the grid does so when it
// starts. With no drawer installed, writers leave such items out and list
// them.

#include <functional>
#include <string>

namespace tessel {

struct AnchoredItem;

struct ItemImage {
    std::string bytes; // PNG, JPEG, GIF or BMP
    std::string base64; // the same bytes in base64, for data: addresses
    std::string mimeType; // "image/png"
    int width = 0; // pixels
    int height = 0;
};

class CItemImages {
public:
    // Fills `image` for an item that is to cover width x height pixels: a
    // picture as its own bytes (PNG when its format is one workbooks do not
    // hold), a chart drawn at that size as PNG. False when it cannot be drawn.
    using Drawer = std::function<bool(const AnchoredItem& item, int width, int height, ItemImage& image)>;

    static void Install(Drawer drawer);
    static bool Installed();
    static bool Draw(const AnchoredItem& item, int width, int height, ItemImage& image);
};

} // namespace tessel
