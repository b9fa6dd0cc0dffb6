#pragma once

// The designer's status bar: pane 1 is a link to the vendor site. The mouse
// shows a hand over it and a left click there opens the link; every click
// also goes on to the bar's usual handling.

#include "platform/ui/StatusBar.h"

#include <functional>
#include <string>

class CLinkStatusBar : public ui::CStatusBar {
public:
    using LinkHandler = std::function<void()>;

    explicit CLinkStatusBar(QWidget* parent = nullptr);

    static constexpr int LinkPane = 1;

    // Panes from the ids; the link pane gets the hand cursor.
    bool SetIndicators(const std::vector<UINT>& ids);
    // What a click in the link pane does.
    void SetLinkHandler(LinkHandler handler) { m_linkHandler = std::move(handler); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    LinkHandler m_linkHandler;
};
