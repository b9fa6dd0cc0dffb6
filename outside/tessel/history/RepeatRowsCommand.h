#pragma once

// Repeats a band of rows below itself (CReport::RepeatRows); reverting
// deletes the copies, which also shrinks the ranges that grew over them.

#include "outside/tessel/history/Command.h"

namespace tessel {

class CRepeatRowsCommand : public CCommand {
public:
    CRepeatRowsCommand(int first, int last, int times);
    bool Apply(CReport& report) override;
    void Revert(CReport& report) override;

private:
    int m_first;
    int m_last;
    int m_times;
};

} // namespace tessel
