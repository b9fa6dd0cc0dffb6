#pragma once

// Inserts or deletes rows or columns. A deletion keeps what it took away
// (cells, sizes, merges, rewritten formulas) and puts it back on Revert.

#include "outside/tessel/formula/ReferenceShift.h"
#include "outside/tessel/history/Command.h"
#include "outside/tessel/model/StructureLoss.h"

namespace tessel {

class CStructureCommand : public CCommand {
public:
    // count > 0 inserts that many lines at `at`; count < 0 deletes.
    CStructureCommand(Axis axis, int at, int count);
    bool Apply(CReport& report) override;
    void Revert(CReport& report) override;

private:
    bool Insert(CReport& report, int at, int count);
    bool Delete(CReport& report, int at, int count, StructureLoss* loss);

    Axis m_axis;
    int m_at;
    int m_count;
    StructureLoss m_loss;
};

} // namespace tessel
