/*
 * Reads query records straight from the sqlite3 handle behind a Qt SQLite connection. Open checks
 * the driver and the handle's type, prepares the statement and binds the named values; Next steps
 * it forward once per record; Text turns a column of the current record into a cell's text. Next
 * only yields records after Open succeeded, and Text reads the record the last true Next moved to.
 */
#include "designer/fill/SqliteRows.h"

#include "designer/fill/CellValue.h"
#include "platform/ui/Text.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

namespace fill {

CSqliteRows::~CSqliteRows()
{
    // Finalizing a null statement does nothing in SQLite, so this also covers a reader whose Open
    // failed before preparing.
    sqlite3_finalize(m_statement);
}

bool CSqliteRows::Open(const QSqlDatabase& db, const std::string& sql, const std::map<std::string, std::string>& bound)
{
    if (db.driverName() != QStringLiteral("QSQLITE") || !db.driver())
        return false;
    const QVariant handle = db.driver()->handle();
    // The type name check makes sure the variant really holds an sqlite3 pointer before it is cast
    // and read.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection)
        return false;
    const QByteArray text = ui::ToQString(sql).toUtf8();
    if (sqlite3_prepare_v2(connection, text.constData(), static_cast<int>(text.size()), &m_statement, nullptr)
            != SQLITE_OK
        || !m_statement)
        return false;
    // Every parameter the statement has must be one of the named values.
    int named = 0;
    for (const auto& [name, value] : bound) {
        // Values the statement does not name give index 0 and are skipped, so extra entries in
        // `bound` are harmless.
        const int index = sqlite3_bind_parameter_index(m_statement, (":" + name).c_str());
        if (index == 0)
            continue;
        const QByteArray utf8 = ui::ToQString(value).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since `utf8` is gone at the end of this
        // pass.
        if (sqlite3_bind_text(m_statement, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT)
            != SQLITE_OK)
            return false;
        ++named;
    }
    // For a statement naming :a and :b, bound {a, b, c} matches 2 of 2 and succeeds; bound {a}
    // matches 1 of 2 and fails.
    return named == sqlite3_bind_parameter_count(m_statement);
}

bool CSqliteRows::Next()
{
    // A statement stepped again after its last record would start over.
    if (!m_statement || m_done)
        return false;
    // Both SQLITE_DONE and any error end the reading for good.
    m_done = sqlite3_step(m_statement) != SQLITE_ROW;
    return !m_done;
}

std::string CSqliteRows::Text(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return CCellValue::Text(QVariant(sqlite3_column_double(m_statement, column)));
    default: {
        // Text and blobs both land here; the text is fetched before its byte count, so the count
        // is that of the UTF-8 form.
        const char* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        const int size = sqlite3_column_bytes(m_statement, column);
        if (!utf8 || size <= 0)
            return {};
        // Pure ASCII without NUL bytes is the same in both encodings and is copied as is; anything
        // else is decoded from UTF-8 and converted.
        bool ascii = true;
        for (int i = 0; i < size && ascii; ++i)
            ascii = static_cast<unsigned char>(utf8[i]) < 0x80 && utf8[i] != '\0';
        if (ascii)
            return std::string(utf8, static_cast<size_t>(size));
        return ui::FromQString(QString::fromUtf8(utf8, size));
    }
    }
}

} // namespace fill
