#pragma once

// What a report holds that a format other programs open cannot: the grid's
// own cell properties (scripts, aliases, input types, read-only flags), the
// binding definitions, and, depending on the format, formulas, pictures and
// charts. Each writer says what it keeps; the rest is noted in the list.

namespace tessel {

class CLeftOut;
class CReport;

struct ExportHolds {
    bool formulas = true;
    bool pictures = true;
    bool charts = true;
    // Financial detail and capital-amount cells as number formats.
    bool financialTypes = false;
};

void NoteLeftOut(const CReport& report, const ExportHolds& holds, CLeftOut& leftOut);

} // namespace tessel
