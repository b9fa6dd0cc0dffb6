/*
 * Parses a small sectioned text file into a driver, connection settings and one query per table,
 * or takes the driver and database from the registry profile. Read walks the file line by line,
 * dropping comments and blanks. It holds each setting until the next setting, a section or the end
 * of the file, because indented lines may still extend its value. Then flush hands the setting to
 * Set, which sends [tables] keys to SetQuery and checks [source] names. Table names are
 * upper-cased on storing and on lookup, so matching ignores ASCII letter case.
 */
#include "designer/fill/FillSource.h"

#include "platform/base/AnsiText.h"
#include "platform/base/CodePage.h"
#include "platform/registry/Profile.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fill {

namespace {

std::string Trim(const std::string& text)
{
    // '\r' is trimmed because the file is read in binary, so CRLF line ends keep it. For "  a b
    // \r", first is 2 and last is 4, which gives "a b".
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A comment runs from a ';' or '#' that starts the line or follows a blank.
std::string WithoutComment(const std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i) {
        // "x = a;b" keeps "a;b", while "x = a ;b" cuts the line to "x = a ".
        if ((line[i] == ';' || line[i] == '#') && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    }
    return line;
}

} // namespace

bool CFillSource::Read(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "the data source " + path + " cannot be read";
        return false;
    }
    // Fields the file does not name keep what they already held.
    m_name = path;
    std::string section;
    std::string key;
    std::string value;
    int number = 0;
    int keyLine = 0;
    // Reports errors at the line where the key began, not at the line that ended it. Returns true
    // when no setting is pending.
    auto flush = [&]() {
        if (key.empty())
            return true;
        // The file is UTF-8, while the suite's texts are code page 936.
        const bool done = Set(section, key, base::Utf8ToAnsi(value), error);
        if (!done)
            error = path + ":" + std::to_string(keyLine) + ": " + error;
        key.clear();
        return done;
    };
    std::string line;
    while (std::getline(file, line)) {
        ++number;
        const std::string text = Trim(WithoutComment(line));
        if (text.empty())
            continue;
        // Only a raw line that starts with a blank and follows a key continues it. For example,
        // "Orders = SELECT a" followed by "    WHERE b" gives "SELECT a WHERE b". A bracket line
        // always starts a section.
        if (!key.empty() && (line[0] == ' ' || line[0] == '\t') && text.front() != '[') {
            value += " " + text;
            continue;
        }
        if (!flush())
            return false;
        if (text.front() == '[') {
            if (text.back() != ']') {
                error = path + ":" + std::to_string(number) + ": a section name must end with ]";
                return false;
            }
            // Upper-cased, so "[Source]" and "[TABLES]" are both accepted.
            section = base::UpperAscii(Trim(text.substr(1, text.size() - 2)));
            if (section != "SOURCE" && section != "TABLES") {
                error = path + ":" + std::to_string(number) + ": unknown section [" + text.substr(1, text.size() - 2)
                    + "]; the sections are [source] and [tables]";
                return false;
            }
            continue;
        }
        const size_t equals = text.find('=');
        if (equals == std::string::npos || section.empty()) {
            error = path + ":" + std::to_string(number) + ": expected NAME = VALUE inside [source] or [tables]";
            return false;
        }
        key = Trim(text.substr(0, equals));
        value = Trim(text.substr(equals + 1));
        keyLine = number;
    }
    if (!flush())
        return false;
    // A SQLite file is named relative to the source file.
    if (m_driver.rfind("QSQLITE", 0) == 0 && !m_database.empty() && m_database != ":memory:") {
        const std::filesystem::path database(base::AnsiToUtf8(m_database));
        if (database.is_relative())
            m_database
                = base::Utf8ToAnsi((std::filesystem::path(path).parent_path() / database).lexically_normal().string());
    }
    return true;
}

bool CFillSource::Set(const std::string& section, const std::string& key, const std::string& value, std::string& error)
{
    // A repeated key in either section replaces the earlier value.
    if (section == "TABLES") {
        SetQuery(key, value);
        return true;
    }
    const std::string name = base::UpperAscii(key);
    if (name == "DRIVER")
        m_driver = value.empty() ? "QSQLITE" : value;
    else if (name == "DATABASE")
        m_database = value;
    else if (name == "HOST")
        m_host = value;
    else if (name == "USER")
        m_user = value;
    else if (name == "PASSWORD-ENV")
        m_passwordVariable = value;
    else if (name == "PORT") {
        // The whole value must be a decimal number from 1 to 65535. "5432a" fails the end check,
        // "70000" and "-1" fail the range, and "+80" is not parsed.
        const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), m_port);
        if (value.empty() || problem != std::errc() || end != value.data() + value.size() || m_port < 1
            || m_port > 65535) {
            error = "port " + value + " is no port number";
            return false;
        }
    } else if (name == "PASSWORD") {
        error = "a password is never stored in the source; name the variable that holds it with password-env";
        return false;
    } else {
        error = "unknown setting " + key + "; [source] knows driver, database, host, port, user and password-env";
        return false;
    }
    return true;
}

bool CFillSource::ReadKaldraData()
{
    const registry::Profile profile = registry::Profile::ForComponent("Kaldra");
    const std::string database = profile.GetString("Kaldra_Data", "Database");
    // With no database set, the object is left unchanged.
    if (database.empty())
        return false;
    const std::string driver = profile.GetString("Kaldra_Data", "Driver", "QSQLITE");
    // A stored driver that is empty falls back to QSQLITE, as it does in Set.
    m_driver = driver.empty() ? "QSQLITE" : driver;
    m_database = database;
    m_name = database;
    return true;
}

std::string CFillSource::BesideReport(const std::string& reportPath)
{
    // "r/sales.rpt" becomes "r/sales.data", and a path with no extension gains ".data".
    return std::filesystem::path(reportPath).replace_extension(".data").string();
}

std::string CFillSource::QueryFor(const std::string& table) const
{
    const auto found = m_queries.find(base::UpperAscii(table));
    // An empty result makes CRecordQuery::Run read the table by name.
    return found == m_queries.end() ? std::string() : found->second;
}

void CFillSource::SetQuery(const std::string& table, std::string query)
{
    m_queries[base::UpperAscii(table)] = std::move(query);
}

} // namespace fill
