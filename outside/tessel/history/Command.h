#pragma once

// One change of a report as an object: Apply makes it, Revert takes it back.
// A command records on its first Apply whatever it needs to revert (the old
// cells, what a deletion removed), so it can be applied and reverted again and
// again as the user undoes and redoes.

namespace tessel {

class CReport;

class CCommand {
public:
    virtual ~CCommand() = default;
    // False when the change cannot be made (the report is left unchanged).
    virtual bool Apply(CReport& report) = 0;
    virtual void Revert(CReport& report) = 0;
};

} // namespace tessel
