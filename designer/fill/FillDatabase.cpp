/*
 * Opens a Qt SQL connection registered under a name unique to each object, built from a fresh
 * UUID, so no two objects share a connection. Open checks that the driver is installed and, for
 * SQLite, that the file exists, then registers the connection and applies host, port and user only
 * when given. The password comes from an environment variable. The destructor closes and
 * unregisters whatever Open registered, and Connection looks the connection up without opening it.
 */
#include "designer/fill/FillDatabase.h"

#include "designer/fill/FillSource.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Text.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QUuid>

#include <cstdlib>
#include <filesystem>

namespace fill {

CFillDatabase::CFillDatabase()
    : m_connection("plinth-fill-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString())
{
}

CFillDatabase::~CFillDatabase()
{
    // Open may fail before addDatabase, leaving nothing registered to remove.
    if (QSqlDatabase::contains(QString::fromStdString(m_connection))) {
        // The handle here is a temporary that is gone before removeDatabase, so it does not keep
        // the connection in use.
        QSqlDatabase::database(QString::fromStdString(m_connection), false).close();
        QSqlDatabase::removeDatabase(QString::fromStdString(m_connection));
    }
}

QSqlDatabase CFillDatabase::Connection() const
{
    // Passing false returns the handle without opening it. Before a successful addDatabase this is
    // an invalid handle.
    return QSqlDatabase::database(QString::fromStdString(m_connection), false);
}

bool CFillDatabase::Open(const CFillSource& source, std::string& error)
{
    const QString driver = ui::ToQString(source.Driver());
    m_description = source.Driver() + " database " + source.Database();
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        error = "the " + m_description + " cannot be opened: the driver " + source.Driver()
            + " is not installed (installed: " + ui::FromQString(QSqlDatabase::drivers().join(QStringLiteral(", ")))
            + ")";
        return false;
    }
    const bool sqlite = driver.startsWith(QStringLiteral("QSQLITE"));
    // A missing file is refused here because SQLite would otherwise create an empty one.
    // ":memory:" names no file, so it skips the check.
    if (sqlite && source.Database() != ":memory:"
        && !std::filesystem::is_regular_file(std::filesystem::path(base::AnsiToUtf8(source.Database())))) {
        error = "the " + m_description + " cannot be opened: there is no such file";
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, QString::fromStdString(m_connection));
    db.setDatabaseName(ui::ToQString(source.Database()));
    if (!source.Host().empty())
        db.setHostName(ui::ToQString(source.Host()));
    if (source.Port() > 0)
        db.setPort(source.Port());
    if (!source.User().empty())
        db.setUserName(ui::ToQString(source.User()));
    if (!source.PasswordVariable().empty()) {
        // An unset variable is an error, while a variable set to an empty text gives an empty
        // password.
        const char* password = std::getenv(source.PasswordVariable().c_str());
        if (!password) {
            error = "the " + m_description + " cannot be opened: the variable " + source.PasswordVariable()
                + " that should hold its password is not set";
            return false;
        }
        db.setPassword(QString::fromUtf8(password));
    }
    // SQLite is opened read-only, so a fill cannot change the file.
    if (sqlite)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        error = "the " + m_description + " cannot be opened: " + ui::FromQString(db.lastError().text());
        return false;
    }
    return true;
}

} // namespace fill
