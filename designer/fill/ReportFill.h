#pragma once

// Fills a report with records: the report is opened in a grid of its own
// (Tessel.Tessel, made by its ProgID), so the report it came from is never
// touched, and its binding definitions are read as the grid keeps them.
//
// - Each alias receives its field from the first record of its table.
// - A dataset's rows StartRow..EndRow are its band. Nomal and MultiRow repeat
//   the band once per record; Group writes the band's first row once per run
//   of records with the same first bound field and its other rows once per
//   record; FixedRows fills the band's rows, one record each, and leaves the
//   rest out. Copies are made by the grid's own row repetition, so what lies
//   below moves down with its merges, pictures and charts and a sum under the
//   band covers every copy.
// - Values keep their type (CCellValue); NULL leaves an empty cell.
//
// Records are read forward and written in batches, so memory follows the
// filled report, not the query.

#include "designer/grid/Tessel.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fill {

class CFillDatabase;
class CFillSource;
struct AliasBinding;
struct DatasetBinding;
struct FieldBinding;

struct FillProgress {
    long long records = 0; // read so far
    long long rows = 0; // rows of the filled report so far
};

struct FillOptions {
    std::map<std::string, std::string> parameters; // name (without ':') → value
    // Told after every batch; answering false cancels the fill.
    std::function<bool(const FillProgress&)> progress;
};

class CReportFill {
public:
    static constexpr const char* GridProgId = "Tessel.Tessel";

    // Fills the report file in a new grid. False, with Error(), when anything
    // fails; the grid then holds nothing worth keeping.
    bool Fill(const std::string& reportPath, const CFillSource& source, const FillOptions& options);

    // The parameters the source's queries for the tables a report binds
    // name (`bindings` as the grid keeps them), each once, in the order
    // first named. False, with the reason, when the bindings cannot be read.
    static bool ParametersOf(
        const std::string& bindings, const CFillSource& source, std::vector<std::string>& names, std::string& error);

    // The filled report (valid after a successful Fill).
    const CTessel& Grid() const { return m_grid; }
    const std::string& Error() const { return m_error; }
    // What the fill left out or could not fill, one line each.
    const std::vector<std::string>& Notes() const { return m_notes; }

private:
    bool Fail(std::string error);
    // Everything after the report is open in the grid.
    bool FillBindings(const std::string& reportPath, const CFillSource& source);
    bool FillAliases(CFillDatabase& database, const CFillSource& source, const std::vector<AliasBinding>& aliases);
    bool FillDataset(CFillDatabase& database, const CFillSource& source, const DatasetBinding& dataset);
    bool Report(long long records);
    void Write(int row, int col, const std::string& text) const;
    // Writes a block of texts (lines to every `step`-th row); false when the grid refused it.
    bool SetTexts(int row, int col, int step, const std::string& block) const;
    bool Repeat(int first, int last, int times);
    void DeleteRows(int first, int count);

    CTessel m_grid;
    FillOptions m_options;
    std::set<std::string> m_usedParameters;
    std::vector<std::string> m_notes;
    std::string m_error;
    FillProgress m_progress;
};

} // namespace fill
