#pragma once

// The open connection a fill reads through. Each object has a connection of
// its own, removed when it goes; SQLite files are opened read-only and never
// made when missing.

#include <string>

class QSqlDatabase;

namespace fill {

class CFillSource;

class CFillDatabase {
public:
    CFillDatabase();
    ~CFillDatabase();
    CFillDatabase(const CFillDatabase&) = delete;
    CFillDatabase& operator=(const CFillDatabase&) = delete;

    // False with a reason that names the driver and the database.
    bool Open(const CFillSource& source, std::string& error);
    QSqlDatabase Connection() const;
    // "QSQLITE database sales.db", for messages.
    const std::string& Description() const { return m_description; }

private:
    std::string m_connection;
    std::string m_description;
};

} // namespace fill
