#include "designer/fill/RecordQuery.h"

#include "designer/fill/CellValue.h"
#include "designer/fill/FillDatabase.h"
#include "designer/fill/SqliteRows.h"
#include "platform/ui/Text.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cctype>

namespace fill {

namespace {

bool IsNameStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNamePart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool SameName(const QString& a, const std::string& b)
{
    return a.compare(ui::ToQString(b), Qt::CaseInsensitive) == 0;
}

// The number of records `sql` gives with the values bound; -1 when the
// database cannot tell.
long long CountRecords(CFillDatabase& database, const std::string& sql, const std::map<std::string, std::string>& bound)
{
    // The query's text may end in a ';' of its own, or hold what a driver
    // takes on its own only: then the count is unknown, not an error.
    QSqlQuery count(database.Connection());
    count.setForwardOnly(true);
    if (!count.prepare(ui::ToQString("SELECT COUNT(*) FROM (" + sql + ") counted")))
        return -1;
    for (const auto& [name, value] : bound)
        count.bindValue(ui::ToQString(":" + name), ui::ToQString(value));
    if (!count.exec() || !count.next())
        return -1;
    bool number = false;
    const long long records = count.value(0).toLongLong(&number);
    return number && records >= 0 ? records : -1;
}

} // namespace

CRecordQuery::CRecordQuery() = default;
CRecordQuery::~CRecordQuery() = default;

std::vector<std::string> CRecordQuery::ParameterNames(const std::string& sql)
{
    std::vector<std::string> names;
    char quote = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        // "::" is a type cast, not a parameter.
        if (c == ':' && i + 1 < sql.size() && IsNameStart(sql[i + 1]) && (i == 0 || sql[i - 1] != ':')) {
            size_t end = i + 1;
            while (end < sql.size() && IsNamePart(sql[end]))
                ++end;
            names.push_back(sql.substr(i + 1, end - i - 1));
            i = end - 1;
        } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            ++i;
        }
    }
    return names;
}

bool CRecordQuery::Run(CFillDatabase& database, const std::string& table, const std::string& query,
    const std::vector<FieldRequest>& fields, const std::map<std::string, std::string>& parameters,
    std::set<std::string>& used, std::string& error, long long* count)
{
    QSqlDatabase db = database.Connection();
    std::string sql = query;
    if (sql.empty()) {
        // Without a query of its own the table is read by name; check the
        // names first so that the message can say which binding is wrong.
        QString tableName;
        for (const QString& name : db.tables()) {
            if (SameName(name, table))
                tableName = name;
        }
        if (tableName.isEmpty()) {
            error = (fields.empty() ? std::string("table ") + table : fields.front().owner) + ": no table " + table
                + " in the " + database.Description();
            return false;
        }
        const QSqlRecord columns = db.record(tableName);
        QStringList selected;
        for (const FieldRequest& request : fields) {
            const int index = columns.indexOf(ui::ToQString(request.field));
            if (index < 0) {
                error = request.owner + ": no field " + request.field + " in table " + table;
                return false;
            }
            const QString column = db.driver()->escapeIdentifier(columns.fieldName(index), QSqlDriver::FieldName);
            if (!selected.contains(column))
                selected << column;
        }
        sql = ui::FromQString(QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
            + db.driver()->escapeIdentifier(tableName, QSqlDriver::TableName));
    }
    m_rows.reset();
    m_query = std::make_unique<QSqlQuery>(db);
    m_query->setForwardOnly(true);
    if (!m_query->prepare(ui::ToQString(sql))) {
        error = "table " + table + ": the " + database.Description()
            + " refuses the query: " + ui::FromQString(m_query->lastError().text());
        return false;
    }
    std::map<std::string, std::string> bound;
    for (const std::string& name : ParameterNames(sql)) {
        const auto value = parameters.find(name);
        if (value == parameters.end()) {
            error = "table " + table + ": the query needs the parameter " + name + " and none was given";
            return false;
        }
        used.insert(name);
        bound[name] = value->second;
        m_query->bindValue(ui::ToQString(":" + name), ui::ToQString(value->second));
    }
    // Counted first: some drivers drop what a forward query has not yet
    // delivered when another runs on the connection.
    if (count)
        *count = CountRecords(database, sql, bound);
    if (!m_query->exec()) {
        error = "table " + table + ": the " + database.Description()
            + " refuses the query: " + ui::FromQString(m_query->lastError().text());
        return false;
    }
    const QSqlRecord record = m_query->record();
    m_columns.clear();
    for (const FieldRequest& request : fields) {
        const int index = record.indexOf(ui::ToQString(request.field));
        if (index < 0) {
            error = request.owner + ": no field " + request.field + " in table " + table;
            return false;
        }
        m_columns.push_back(index);
    }
    // SQLite records are read from the connection's own handle: the same
    // values without a QVariant and a UTF-16 copy of each.
    m_rows.reset();
    auto rows = std::make_unique<CSqliteRows>();
    if (rows->Open(db, sql, bound)) {
        m_query.reset();
        m_rows = std::move(rows);
    }
    return true;
}

bool CRecordQuery::Next()
{
    if (m_rows)
        return m_rows->Next();
    return m_query && m_query->next();
}

std::string CRecordQuery::Text(size_t field) const
{
    if (m_rows)
        return m_rows->Text(m_columns[field]);
    return CCellValue::Text(m_query->value(m_columns[field]));
}

} // namespace fill
