#pragma once

// The picture the designer ships for its workspace (bitmap resource 139):
// 450 x 50 pixels in the 16 standard colours, light grey and white where the
// system's workspace and highlight colours are to show through.

#include <QImage>

class CWorkspaceLogo {
public:
    static constexpr int Width = 450;
    static constexpr int Height = 50;
    static QImage Picture();
};
