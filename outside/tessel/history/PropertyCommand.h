#pragma once

// A change of one setting made and taken back by two functions that hold the
// new and the old value: a row height,
// a column width, the background colour, the options, the binding
// definitions, a merge made or dissolved. Apply runs `set` with the new value,
// Revert with the old one; each returns false when refused.

#include "outside/tessel/history/Command.h"

#include <functional>

namespace tessel {

class CPropertyCommand : public CCommand {
public:
    CPropertyCommand(std::function<bool(CReport&)> apply, std::function<bool(CReport&)> revert);
    bool Apply(CReport& report) override { return m_apply(report); }
    void Revert(CReport& report) override { m_revert(report); }

private:
    std::function<bool(CReport&)> m_apply;
    std::function<bool(CReport&)> m_revert;
};

} // namespace tessel
