#pragma once

// A tool bar of the designer: the layout's buttons with pictures that stay
// sharp on high-density screens, combo boxes in the place of buttons and
// drop-down buttons (both from the ui layer's tool bar).

#include "platform/ui/ToolBar.h"

class CControlToolBar : public ui::CToolBar {
public:
    explicit CControlToolBar(WORD barId, QWidget* parent = nullptr);

    // The layout of that number with the designer's own pictures; false when
    // the layout is missing.
    bool LoadToolBar(UINT layoutId);
};
