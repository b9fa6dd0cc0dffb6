#pragma once

// The tool-bar pictures of the designer, drawn as vector shapes on a 19 x 19
// grid so that they come out sharp at any pixel density: once at 19 x 19 for
// the layouts' picture strips, and again at twice the size for screens with
// two device pixels to the point.

#include "platform/base/Types.h"

#include <QIcon>
#include <QImage>

#include <vector>

class CToolBarArt {
public:
    static constexpr int ButtonSize = 19;

    // The picture of the command at scale times 19 pixels, on a transparent
    // background; a command without a picture of its own gets a blank one.
    static QImage Draw(WORD id, int scale);
    // The PNG strip of a layout's buttons (separators take no picture) on the
    // light grey that tool bars show through.
    static std::vector<BYTE> EncodedStrip(const std::vector<WORD>& buttons);
    // The picture at 1x and 2x.
    static QIcon Icon(WORD id);
};
