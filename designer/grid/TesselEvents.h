#pragma once

// The events of a hosted grid as a report view subscribes to them: the focus
// event (3) hands the view the cell that now has the focus; events 1 and 2
// are taken and do nothing. Event 4 asks whether a script of a report from
// the web may run.

#include "designer/grid/TesselCell.h"
#include "platform/base/Types.h"

#include <functional>
#include <string>

namespace ui {
class CFormView;
}

class CTesselEvents {
public:
    using FocusHandler = std::function<void(const CTesselCell& cell)>;

    // Answers whether the script of a report from `origin` ("http://host:port") may run.
    using WebScriptQuestion = std::function<bool(const std::string& origin)>;

    static void Subscribe(ui::CFormView& view, WORD controlId, FocusHandler focusChanged);
    static void SubscribeWebScripts(ui::CFormView& view, WORD controlId, WebScriptQuestion mayRun);
};
