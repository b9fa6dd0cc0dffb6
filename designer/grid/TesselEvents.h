#pragma once

// The events of a hosted grid as a report view subscribes to them: the focus
// event (3) hands the view the cell that now has the focus; events 1 and 2
// are taken and do nothing.

#include "designer/grid/TesselCell.h"
#include "platform/base/Types.h"

#include <functional>

namespace ui {
class CFormView;
}

class CTesselEvents {
public:
    using FocusHandler = std::function<void(const CTesselCell& cell)>;

    static void Subscribe(ui::CFormView& view, WORD controlId, FocusHandler focusChanged);
};
