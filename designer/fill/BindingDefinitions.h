#pragma once

// The data bindings of a report as a fill needs them: cell aliases bound to
// Table->Field and datasets binding a band of rows to a record source, read
// from the definitions text the grid keeps (the form the setup component
// reads and writes). Post forms matter only to web pages and are skipped.

#include <string>
#include <vector>

namespace fill {

struct FieldBinding {
    std::string name;
    int row = 0; // 0: not given
    int col = 0;
    std::string table;
    std::string field;
};

struct AliasBinding {
    std::string set; // the alias set it belongs to
    FieldBinding binding;
};

enum class DatasetKind { Nomal, MultiRow, Group };

struct DatasetBinding {
    std::string name;
    DatasetKind kind = DatasetKind::Nomal;
    int startRow = 0;
    int endRow = 0;
    bool fixedRows = false;
    std::vector<FieldBinding> fields; // in the order the text gives them
};

class CBindingDefinitions {
public:
    // False, with the reason in `error`, when the text is not XML or a bound
    // item has a row or column that is no number. An empty text has no bindings.
    bool Read(const std::string& xml, std::string& error);

    // Only the items that name both a table and a field.
    const std::vector<AliasBinding>& Aliases() const { return m_aliases; }
    const std::vector<DatasetBinding>& Datasets() const { return m_datasets; }

private:
    std::vector<AliasBinding> m_aliases;
    std::vector<DatasetBinding> m_datasets;
};

} // namespace fill
