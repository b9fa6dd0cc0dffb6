#include "designer/fill/ReportFill.h"

#include "designer/fill/BindingDefinitions.h"
#include "designer/fill/FillDatabase.h"
#include "designer/fill/FillSource.h"
#include "designer/fill/RecordQuery.h"
#include "platform/automation/ComponentLibrary.h"
#include "platform/base/AnsiText.h"

#include <algorithm>
#include <limits>

namespace fill {

namespace {

// The grid's own members beyond those CTessel names.
constexpr DISPID MemberRows = 0x100;

// Records written per batch of copies. Each repetition of rows moves
// everything below it and recalculates, so batches grow with the filled
// part (doubling up to a cap): few repetitions for a long query, while the
// records held at once stay well below the size of the report they fill.
constexpr size_t FirstBatch = 256;
constexpr size_t LargestBatch = 16384;

std::string FieldOwner(const DatasetBinding& dataset, const FieldBinding& field)
{
    return "dataset " + dataset.name + ", column " + std::to_string(field.col);
}

// A text as a cell of the grid's SetTexts block: \\, \n, \r and \t.
void AppendEscaped(std::string& block, const std::string& text)
{
    for (char c : text) {
        switch (c) {
        case '\\':
            block += "\\\\";
            break;
        case '\n':
            block += "\\n";
            break;
        case '\r':
            block += "\\r";
            break;
        case '\t':
            block += "\\t";
            break;
        default:
            block += c;
        }
    }
}

// One record's texts, in the order of the dataset's fields.
using Record = std::vector<std::string>;

} // namespace

bool CReportFill::Fail(std::string error)
{
    m_error = std::move(error);
    return false;
}

bool CReportFill::Fill(const std::string& reportPath, const CFillSource& source, const FillOptions& options)
{
    m_options = options;
    m_notes.clear();
    m_error.clear();
    m_usedParameters.clear();
    m_progress = {};
    m_grid = CTessel();

    CLSID clsid {};
    IDispatch* grid = nullptr;
    if (FAILED(CLSIDFromProgID(u"Tessel.Tessel", &clsid))
        || FAILED(
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&grid)))
        || !grid)
        return Fail("the grid Tessel.Tessel cannot be created; register Tessel.dll with regsvr");
    m_grid = CTessel(grid, 0);
    grid->Release();
    if (!m_grid.OpenFile(reportPath))
        return Fail("the report " + reportPath + " cannot be opened");
    // Nobody undoes a fill: the grid keeps no copy of each change. The whole
    // fill is one step, so that the grid recalculates its formulas once, when
    // every band is written, and not after each block.
    m_grid.SetRecording(false);
    m_grid.BeginStep();
    const bool filled = FillBindings(reportPath, source);
    m_grid.EndStep();
    if (!filled)
        return false;
    m_progress.rows = m_grid.GetLong(MemberRows);
    if (m_options.progress)
        m_options.progress(m_progress);
    return true;
}

bool CReportFill::FillBindings(const std::string& reportPath, const CFillSource& source)
{
    CBindingDefinitions bindings;
    std::string error;
    if (!bindings.Read(m_grid.GetString(CTessel::MemberBindings), error))
        return Fail(error);
    if (bindings.Aliases().empty() && bindings.Datasets().empty())
        return Fail("the report " + reportPath + " binds no cell to a field");

    CFillDatabase database;
    if (!database.Open(source, error))
        return Fail(error);
    // Aliases first: their cells then move with the rows datasets add. The
    // datasets go from the lowest band up, so a band's rows are where the
    // definitions say when it is filled.
    if (!bindings.Aliases().empty() && !FillAliases(database, source, bindings.Aliases()))
        return false;
    std::vector<const DatasetBinding*> datasets;
    for (const DatasetBinding& dataset : bindings.Datasets())
        datasets.push_back(&dataset);
    std::stable_sort(datasets.begin(), datasets.end(),
        [](const DatasetBinding* a, const DatasetBinding* b) { return a->startRow > b->startRow; });
    for (const DatasetBinding* dataset : datasets) {
        if (!FillDataset(database, source, *dataset))
            return false;
    }
    for (const auto& [name, value] : m_options.parameters) {
        if (!m_usedParameters.count(name))
            return Fail("the parameter " + name + " is named by no query of the data source");
    }
    return true;
}

bool CReportFill::ParametersOf(
    const std::string& bindings, const CFillSource& source, std::vector<std::string>& names, std::string& error)
{
    CBindingDefinitions definitions;
    if (!definitions.Read(bindings, error))
        return false;
    std::vector<std::string> tables;
    for (const AliasBinding& alias : definitions.Aliases())
        tables.push_back(alias.binding.table);
    for (const DatasetBinding& dataset : definitions.Datasets())
        tables.push_back(dataset.fields.front().table);
    names.clear();
    std::set<std::string> seenTables;
    for (const std::string& table : tables) {
        if (!seenTables.insert(base::UpperAscii(table)).second)
            continue;
        for (const std::string& name : CRecordQuery::ParameterNames(source.QueryFor(table))) {
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    return true;
}

bool CReportFill::FillAliases(
    CFillDatabase& database, const CFillSource& source, const std::vector<AliasBinding>& aliases)
{
    // One query per table; its first record serves every alias bound to it.
    std::map<std::string, std::vector<const AliasBinding*>> tables;
    for (const AliasBinding& alias : aliases)
        tables[base::UpperAscii(alias.binding.table)].push_back(&alias);
    for (const auto& [key, bound] : tables) {
        const std::string& table = bound.front()->binding.table;
        std::vector<FieldRequest> fields;
        for (const AliasBinding* alias : bound) {
            const std::string owner = "alias set " + alias->set + ", alias " + alias->binding.name;
            if (alias->binding.row < 1 || alias->binding.col < 1)
                return Fail(owner + ": the alias names no cell");
            fields.push_back({ owner, alias->binding.field });
        }
        CRecordQuery query;
        std::string error;
        if (!query.Run(database, table, source.QueryFor(table), fields, m_options.parameters, m_usedParameters, error))
            return Fail(error);
        if (!query.Next()) {
            m_notes.push_back("table " + table + " has no records: its aliases keep their cells");
            continue;
        }
        for (size_t i = 0; i < bound.size(); ++i)
            Write(bound[i]->binding.row, bound[i]->binding.col, query.Text(i));
        if (!Report(1))
            return false;
    }
    return true;
}

bool CReportFill::FillDataset(CFillDatabase& database, const CFillSource& source, const DatasetBinding& dataset)
{
    const int rows = m_grid.GetLong(MemberRows);
    const std::string name = "dataset " + dataset.name;
    if (dataset.startRow < 1 || dataset.endRow < dataset.startRow || dataset.endRow > rows)
        return Fail(name + ": its rows " + std::to_string(dataset.startRow) + "-" + std::to_string(dataset.endRow)
            + " do not lie in the report's " + std::to_string(rows) + " rows");
    const int height = dataset.endRow - dataset.startRow + 1;
    const bool grouped = dataset.kind == DatasetKind::Group;
    const std::string& table = dataset.fields.front().table;

    // Where each field goes inside the band: its own row when it names one,
    // otherwise the band's first row (a group's key) or, in a group, the
    // first row of the records.
    std::vector<FieldRequest> fields;
    std::vector<int> offsets;
    for (size_t i = 0; i < dataset.fields.size(); ++i) {
        const FieldBinding& field = dataset.fields[i];
        const std::string owner = FieldOwner(dataset, field);
        if (base::UpperAscii(field.table) != base::UpperAscii(table))
            return Fail(owner + ": table " + field.table + " is not the dataset's table " + table);
        if (field.col < 1)
            return Fail(name + ", field " + field.name + ": no column");
        int offset = grouped && i > 0 && height > 1 ? 1 : 0;
        if (field.row > 0) {
            if (field.row < dataset.startRow || field.row > dataset.endRow)
                return Fail(owner + ": row " + std::to_string(field.row) + " lies outside the band "
                    + std::to_string(dataset.startRow) + "-" + std::to_string(dataset.endRow));
            offset = field.row - dataset.startRow;
        }
        fields.push_back({ owner, field.field });
        offsets.push_back(offset);
    }

    CRecordQuery query;
    std::string error;
    long long counted = -1; // only a growing band needs the count
    if (!query.Run(database, table, source.QueryFor(table), fields, m_options.parameters, m_usedParameters, error,
            dataset.fixedRows || grouped ? nullptr : &counted))
        return Fail(error);
    auto read = [&](Record& record) {
        if (!query.Next())
            return false;
        record.resize(fields.size());
        for (size_t i = 0; i < fields.size(); ++i)
            record[i] = query.Text(i);
        return true;
    };
    // Writes the fields whose rows lie in [firstOffset, lastOffset] of the
    // band into the rows starting at `row`.
    auto write = [&](int row, int firstOffset, int lastOffset, const Record* record) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (offsets[i] >= firstOffset && offsets[i] <= lastOffset)
                Write(row + offsets[i] - firstOffset, dataset.fields[i].col, record ? (*record)[i] : std::string());
        }
    };
    // The same for a batch of records in consecutive blocks from `row`: one
    // block of texts per band row and run of adjacent bound columns, so the
    // grid recalculates once per block rather than once per cell.
    auto writeBatch = [&](int row, int firstOffset, int lastOffset, const std::vector<Record>& batch) {
        const int step = lastOffset - firstOffset + 1;
        for (int offset = firstOffset; offset <= lastOffset; ++offset) {
            std::vector<size_t> columns; // fields in this band row, by column
            for (size_t i = 0; i < fields.size(); ++i) {
                if (offsets[i] == offset)
                    columns.push_back(i);
            }
            std::sort(columns.begin(), columns.end(),
                [&](size_t a, size_t b) { return dataset.fields[a].col < dataset.fields[b].col; });
            for (size_t first = 0; first < columns.size();) {
                size_t end = first + 1;
                while (end < columns.size()
                    && dataset.fields[columns[end]].col == dataset.fields[columns[end - 1]].col + 1)
                    ++end;
                std::string block;
                for (size_t r = 0; r < batch.size(); ++r) {
                    if (r > 0)
                        block += '\n';
                    for (size_t c = first; c < end; ++c) {
                        if (c > first)
                            block += '\t';
                        AppendEscaped(block, batch[r][columns[c]]);
                    }
                }
                const int target = row + offset - firstOffset;
                if (!SetTexts(target, dataset.fields[columns[first]].col, step, block)) {
                    for (size_t r = 0; r < batch.size(); ++r) {
                        for (size_t c = first; c < end; ++c)
                            Write(target + static_cast<int>(r) * step, dataset.fields[columns[c]].col,
                                batch[r][columns[c]]);
                    }
                }
                first = end;
            }
        }
    };

    long long records = 0;
    Record record;
    if (dataset.fixedRows) {
        // The band keeps its size: one record per row, the rest left out.
        long long left = 0;
        for (int row = dataset.startRow; row <= dataset.endRow; ++row) {
            const bool got = read(record);
            records += got ? 1 : 0;
            for (size_t i = 0; i < fields.size(); ++i)
                Write(row, dataset.fields[i].col, got ? record[i] : std::string());
        }
        while (read(record))
            ++left;
        if (left > 0)
            m_notes.push_back(name + ": " + std::to_string(left) + " records did not fit its " + std::to_string(height)
                + " fixed rows and were left out");
        return Report(records);
    }

    // The band at `pristine` is kept as the design: each batch copies it as
    // often as it has records, the records go into the band and the copies
    // above the last one, and the last copy is the design again. When all
    // records are in, the design goes.
    int pristine = dataset.startRow;
    if (!grouped) {
        // Every copy the records need is made at once when the database can
        // count them: each repetition moves everything below it and
        // recalculates, so one is far cheaper than one per batch. The last
        // record then takes the design itself. Should the count turn out
        // wrong (the data changed meanwhile), more copies are made per batch,
        // or those left over go.
        int ready = 1; // bands from `pristine` on that wait for a record
        if (counted > 1) {
            if (counted - 1 > std::numeric_limits<int>::max() / height)
                return Fail("the report cannot grow by " + std::to_string((counted - 1) * height)
                    + " rows: it would pass the grid's limits");
            if (!Repeat(pristine, pristine + height - 1, static_cast<int>(counted - 1)))
                return false;
            ready = static_cast<int>(counted);
        }
        std::vector<Record> batch;
        // With the copies made, batches need not start small.
        size_t batchSize = counted > 1 ? LargestBatch : FirstBatch;
        for (;;) {
            batch.clear();
            while (batch.size() < batchSize && read(record))
                batch.push_back(record);
            if (batch.empty())
                break;
            const int count = static_cast<int>(batch.size());
            if (count > ready) {
                // The last band waiting, or the last one filled, is copied:
                // its bound cells are written over.
                const int source = ready > 0 ? pristine + (ready - 1) * height : pristine - height;
                if (!Repeat(source, source + height - 1, count - ready))
                    return false;
                ready = count;
            }
            writeBatch(pristine, 0, height - 1, batch);
            pristine += count * height;
            ready -= count;
            records += count;
            if (!Report(count))
                return false;
            batchSize = std::min(batchSize * 2, LargestBatch);
        }
        if (records > 0) {
            DeleteRows(pristine, ready * height);
            m_progress.rows = m_grid.GetLong(MemberRows);
            return true;
        }
        // No records: one band stays, as the design without its placeholders.
        DeleteRows(pristine + height, (ready - 1) * height);
    } else {
        // A group: its first record fills the band's first row; each record
        // fills a copy of the band's other rows.
        const int detailHeight = height - 1;
        std::string key;
        bool open = false;
        int lastDetail = 0; // first row of the group's last detail block, 0 when none
        std::vector<Record> batch;
        size_t batchSize = FirstBatch;
        auto flushDetails = [&]() {
            if (batch.empty() || detailHeight == 0) {
                batch.clear();
                return true;
            }
            const int count = static_cast<int>(batch.size());
            int row = 0;
            int added = 0;
            if (lastDetail == 0) {
                // The group's first detail block came with its copy of the band.
                row = pristine - detailHeight;
                added = count - 1;
                if (!Repeat(row, row + detailHeight - 1, added))
                    return false;
            } else {
                added = count;
                if (!Repeat(lastDetail, lastDetail + detailHeight - 1, added))
                    return false;
                row = lastDetail + detailHeight;
            }
            pristine += added * detailHeight;
            writeBatch(row, 1, height - 1, batch);
            lastDetail = row + (count - 1) * detailHeight;
            if (!Report(static_cast<long long>(batch.size())))
                return false;
            batch.clear();
            return true;
        };
        while (read(record)) {
            ++records;
            if (!open || record[0] != key) {
                if (!flushDetails())
                    return false;
                // A new group: the design is copied below and becomes the group.
                if (!Repeat(pristine, pristine + height - 1, 1))
                    return false;
                write(pristine, 0, 0, &record);
                pristine += height;
                key = record[0];
                open = true;
                lastDetail = 0;
            }
            batch.push_back(record);
            if (batch.size() >= batchSize) {
                if (!flushDetails())
                    return false;
                batchSize = std::min(batchSize * 2, LargestBatch);
            }
        }
        if (!flushDetails())
            return false;
    }
    if (records == 0) {
        write(pristine, 0, height - 1, nullptr);
        m_notes.push_back(name + ": table " + table + " has no records");
        return Report(0);
    }
    DeleteRows(pristine, height);
    m_progress.rows = m_grid.GetLong(MemberRows);
    return true;
}

bool CReportFill::Report(long long records)
{
    m_progress.records += records;
    if (m_options.progress && !m_options.progress(m_progress))
        return Fail("the fill was cancelled");
    return true;
}

void CReportFill::Write(int row, int col, const std::string& text) const
{
    m_grid.GetCell(row, col).SetText(text);
}

bool CReportFill::Repeat(int first, int last, int times)
{
    if (times < 1)
        return true;
    if (!m_grid.CallBool(
            CTessel::MemberRepeatRows, { CTessel::Long(first), CTessel::Long(last), CTessel::Long(times) }))
        return Fail("the report cannot grow by " + std::to_string((last - first + 1) * times)
            + " rows: it would pass the grid's limits");
    m_progress.rows = m_grid.GetLong(MemberRows);
    return true;
}

bool CReportFill::SetTexts(int row, int col, int step, const std::string& block) const
{
    return m_grid.CallBool(CTessel::MemberSetTexts,
        { CTessel::Long(row), CTessel::Long(col), CTessel::Long(step), CTessel::String(block) });
}

void CReportFill::DeleteRows(int first, int count)
{
    for (int i = 0; i < count; ++i)
        m_grid.DeleteRow(first);
}

} // namespace fill
