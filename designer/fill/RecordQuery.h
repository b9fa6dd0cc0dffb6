#pragma once

// The records of one table for a fill: the source's query for the table, or
// SELECT of the bound fields with names quoted by the driver. Parameters
// (":region") are always bound as values, never put into the SQL text.
// Records are read forward only, one at a time, so a long query is never
// held whole.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QSqlQuery;

namespace fill {

class CFillDatabase;
class CSqliteRows;

// One bound field and how messages name what it belongs to
// ("dataset Orders, column 3").
struct FieldRequest {
    std::string owner;
    std::string field;
};

class CRecordQuery {
public:
    CRecordQuery();
    ~CRecordQuery();
    CRecordQuery(const CRecordQuery&) = delete;
    CRecordQuery& operator=(const CRecordQuery&) = delete;

    // Runs the table's query. False, with the reason naming the binding, when
    // the table or a field is missing, a parameter has no value or the
    // database refuses the query. `used` receives the parameters the query names.
    // `query` is the source's query for the table, empty for none. When
    // `count` is given it receives how many records the query gives, counted
    // by the database beforehand (the same query and values inside SELECT
    // COUNT(*)), or -1 when the database cannot tell.
    bool Run(CFillDatabase& database, const std::string& table, const std::string& query,
        const std::vector<FieldRequest>& fields, const std::map<std::string, std::string>& parameters,
        std::set<std::string>& used, std::string& error, long long* count = nullptr);

    // Moves to the next record; false after the last.
    bool Next();
    // The text of the n-th requested field of the current record.
    std::string Text(size_t field) const;

    // The ":name" parameters a query text names, outside quotes, in order.
    static std::vector<std::string> ParameterNames(const std::string& sql);

private:
    std::unique_ptr<QSqlQuery> m_query;
    std::unique_ptr<CSqliteRows> m_rows; // instead of m_query for SQLite

    std::vector<int> m_columns;
};

} // namespace fill
