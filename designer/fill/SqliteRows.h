#pragma once

// The records of a query read straight from an SQLite connection's own
// handle, as Qt's SQLite driver would give them but without a QVariant and
// a UTF-16 copy of every value: integers and reals as numbers, texts (and
// blobs, as UTF-8) in code page 936, NULL as an empty text. Used for
// SQLite sources only; other drivers are read through Qt SQL.

#include <map>
#include <string>

class QSqlDatabase;
struct sqlite3_stmt;

namespace fill {

class CSqliteRows {
public:
    CSqliteRows() = default;
    ~CSqliteRows();
    CSqliteRows(const CSqliteRows&) = delete;
    CSqliteRows& operator=(const CSqliteRows&) = delete;

    // Prepares `sql` (code page 936) with the named values bound. False when
    // the connection is not SQLite or the statement cannot be made as Qt
    // SQL made it (the caller then reads through Qt SQL).
    bool Open(const QSqlDatabase& db, const std::string& sql, const std::map<std::string, std::string>& bound);
    // Moves to the next record; false after the last (or on an error), and
    // from then on.
    bool Next();
    // The value of a column of the current record as a cell's text.
    std::string Text(int column) const;

private:
    sqlite3_stmt* m_statement = nullptr;
    bool m_done = false;
};

} // namespace fill
