#pragma once

// Plays the grid window for the editors: records the go-to and mark
// messages, answers the selection query with a packed range, and answers -1
// to a go-to for cells it does not have.

#include "components/kaldra/GridMessages.h"
#include "platform/ui/Window.h"

#include <QWidget>

#include <set>
#include <utility>
#include <vector>

namespace kaldratest {

struct GridMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const GridMessage&) const = default;
};

class FakeGrid : public QWidget, public ui::CWindow {
public:
    FakeGrid()
        : CWindow(this)
    {
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kaldra::UM_GRID_GET_SELECTION) {
            ++selectionQueries;
            return static_cast<LRESULT>(selection);
        }
        received.push_back({ message, wParam, lParam });
        if (message == kaldra::UM_GRID_GOTO_CELL
            && missingCells.contains({ static_cast<int>(wParam), static_cast<int>(lParam) }))
            return -1;
        return 0;
    }
    std::vector<GridMessage> Of(UINT message) const
    {
        std::vector<GridMessage> found;
        for (const GridMessage& m : received) {
            if (m.message == message)
                found.push_back(m);
        }
        return found;
    }

    DWORD selection = 0;
    int selectionQueries = 0;
    std::set<std::pair<int, int>> missingCells;
    std::vector<GridMessage> received;
};

} // namespace kaldratest
