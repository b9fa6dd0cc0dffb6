#pragma once

// The window of one report: 660 x 400 pixels when it opens.

#include "platform/ui/ChildFrame.h"

class CChildFrame : public ui::CChildFrame {
public:
    static constexpr LONG InitialWidth = 660;
    static constexpr LONG InitialHeight = 400;

    SIZE InitialSize() const override { return SIZE { InitialWidth, InitialHeight }; }
};
