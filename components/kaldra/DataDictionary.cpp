/*
 * Fills a set collection with the tables and fields that aliases can be bound to. Read tries the
 * database named in the Kaldra profile through Qt SQL. It falls back to the built-in XML when no
 * database is named or ReadDatabase fails. ReadDatabase maps each table to a set and each column
 * to an item with Name and Type, through a connection that exists only for that call. Column types
 * are named in the built-in dictionary's words, so both sources look alike to the binding dialog.
 */
#include "components/kaldra/DataDictionary.h"

#include "components/kaldra/SetupXml.h"
#include "platform/registry/Profile.h"
#include "platform/ui/Text.h"

#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlRecord>
#include <QUuid>

#include <filesystem>

namespace kaldra {

namespace {

// The built-in tables, as alias-set XML read by ReadSetupXml: each AliasSet stands for a table and
// each Alias for a field with its Type.
constexpr const char* BuiltInDictionary = "<?xml version='1.0' encoding='gb2312'?>\r\n<Orlan>\r\n"
                                          "<AliasSet Name='Table1'>\r\n"
                                          "<Alias Name='Company' Type='String' />\r\n"
                                          "<Alias Name='Name' Type='String' />\r\n"
                                          "<Alias Name='Address' Type='String' />\r\n"
                                          "</AliasSet>\r\n"
                                          "<AliasSet Name='Table2'>\r\n"
                                          "<Alias Name='Company2' Type='String' />\r\n"
                                          "<Alias Name='Name1' Type='String' />\r\n"
                                          "<Alias Name='Address1' Type='String' />\r\n"
                                          "</AliasSet>\r\n"
                                          "<AliasSet Name='Query1'>\r\n"
                                          "<Alias Name='Name' Type='String' />\r\n"
                                          "<Alias Name='Age' Type='int' />\r\n"
                                          "<Alias Name='Count' Type='int' />\r\n"
                                          "</AliasSet>\r\n"
                                          "</Orlan>\r\n";

// Column types in the words of the built-in dictionary.
std::string TypeName(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return "String";
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return "int";
    case QMetaType::Double:
    case QMetaType::Float:
        return "float";
    case QMetaType::Bool:
        return "bool";
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return "date";
    case QMetaType::QByteArray:
        return "binary";
    default:
        // Other valid types keep Qt's own type name, and an invalid type is treated as String.
        return type.isValid() ? std::string(type.name()) : std::string("String");
    }
}

} // namespace

CDataDictionary::Source CDataDictionary::Read(CSetCollection& dictionary)
{
    const registry::Profile profile = registry::Profile::ForComponent("Kaldra");
    const std::string database = profile.GetString("Kaldra_Data", "Database");
    if (!database.empty()) {
        // A Driver entry that is present but empty also means QSQLITE.
        const std::string driver = profile.GetString("Kaldra_Data", "Driver", "QSQLITE");
        if (ReadDatabase(driver.empty() ? "QSQLITE" : driver, database, dictionary))
            return Source::Database;
    }
    ReadBuiltIn(dictionary);
    return Source::BuiltIn;
}

void CDataDictionary::ReadBuiltIn(CSetCollection& dictionary)
{
    ReadSetupXml(BuiltInDictionary, dictionary);
}

bool CDataDictionary::ReadDatabase(const std::string& driver, const std::string& database, CSetCollection& dictionary)
{
    const QString qtDriver = ui::ToQString(driver);
    if (!QSqlDatabase::isDriverAvailable(qtDriver))
        return false;
    // Any driver name beginning with QSQLITE counts as SQLite, both for the file check and for the
    // read-only open.
    const bool sqlite = qtDriver.startsWith(QStringLiteral("QSQLITE"));
    // SQLite would make an empty file for a name that names none.
    if (sqlite && !std::filesystem::is_regular_file(std::filesystem::path(ui::ToQString(database).toStdString())))
        return false;
    // A fresh uuid-named connection keeps this read apart from any other connection in the process
    // and from earlier calls.
    const QString connection = QStringLiteral("kaldra-dictionary-") + QUuid::createUuid().toString();
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(qtDriver, connection);
        db.setDatabaseName(ui::ToQString(database));
        if (sqlite)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        opened = db.open();
        if (opened) {
            for (const QString& table : db.tables()) {
                CNamedSet& set = dictionary.FindOrAdd(ui::FromQString(table));
                set.Attributes().Put("Name", set.GetName());
                const QSqlRecord record = db.record(table);
                for (int i = 0; i < record.count(); ++i) {
                    const QSqlField field = record.field(i);
                    const std::string name = ui::FromQString(field.name());
                    CSetItem& item = set.FindOrAdd(name);
                    item.Attributes().Put("Name", name);
                    // Example: a column Qt reports as LongLong gets Type "int".
                    item.Attributes().Put("Type", TypeName(field.metaType()));
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    // True means only that the database opened, even if it has no tables, so Read then offers an
    // empty dictionary instead of the built-in one.
    return opened;
}

} // namespace kaldra
