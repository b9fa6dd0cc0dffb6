#pragma once

// A window that records every message it receives, for the colour tests.

#include "platform/ui/Window.h"

#include <QWidget>

#include <vector>

namespace colourtest {

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Message&) const = default;
};

class RecordingWindow : public QWidget, public ui::CWindow {
public:
    RecordingWindow()
        : CWindow(this)
    {
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        received.push_back({ message, wParam, lParam });
        return 0;
    }
    std::vector<Message> received;
};

} // namespace colourtest
