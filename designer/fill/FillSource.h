#pragma once

// Where a fill reads its records: a Qt SQL driver and database, and
// optionally one query per table. Read from a small text file:
//
//   ; comments start with ; or #
//   [source]
//   driver = QSQLITE            ; QPSQL, QMYSQL, QODBC where installed
//   database = sales.db         ; a SQLite file relative to this file's folder
//   host = localhost
//   port = 5432
//   user = report
//   password-env = SALES_PASSWORD ; the password is read from this variable
//   [tables]
//   Orders = SELECT Region, Amount FROM Orders
//       WHERE Region = :region  ; lines that start with blanks continue the value
//
// Texts are code page 936 inside the suite; the file itself is UTF-8.

#include <map>
#include <string>

namespace fill {

class CFillSource {
public:
    // False, with the reason, when the file cannot be read or holds a line
    // that is neither a section, a setting nor a comment, or an unknown name.
    bool Read(const std::string& path, std::string& error);
    // The database the bind-field dialog lists (Software\Kaldra\Kaldra_Data);
    // false when none is set.
    bool ReadKaldraData();
    // The source a report uses when none is named: REPORT.data beside it.
    static std::string BesideReport(const std::string& reportPath);

    const std::string& Driver() const { return m_driver; }
    const std::string& Database() const { return m_database; }
    const std::string& Host() const { return m_host; }
    int Port() const { return m_port; }
    const std::string& User() const { return m_user; }
    // The variable that holds the password; empty when none is used.
    const std::string& PasswordVariable() const { return m_passwordVariable; }
    // The query for a table (matched in any letter case); empty when none.
    std::string QueryFor(const std::string& table) const;
    // What the source is called in messages and titles: its file, or the database.
    const std::string& Name() const { return m_name; }

    void SetDriver(std::string driver) { m_driver = std::move(driver); }
    void SetDatabase(std::string database) { m_database = std::move(database); }
    void SetQuery(const std::string& table, std::string query);
    void SetServer(std::string host, int port, std::string user)
    {
        m_host = std::move(host);
        m_port = port;
        m_user = std::move(user);
    }

private:
    bool Set(const std::string& section, const std::string& key, const std::string& value, std::string& error);

    std::string m_driver = "QSQLITE";
    std::string m_database;
    std::string m_host;
    int m_port = -1;
    std::string m_user;
    std::string m_passwordVariable;
    std::string m_name;
    std::map<std::string, std::string> m_queries; // upper-cased table name
};

} // namespace fill
