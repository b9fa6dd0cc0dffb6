/*
 * Checks that a report filled from PostgreSQL shows the same texts as one filled from SQLite with
 * the same rows. PostgresServer finds initdb and pg_ctl, makes a private folder, and starts a
 * server on a free loopback port with trust authentication. When the test runs as root, the tools
 * run through runuser under an unprivileged account. Stop, also called by the destructor, shuts
 * the server down and deletes the folder. The test skips when the Qt driver or a server is
 * unavailable, loads the same rows into both databases, and fills once from each by switching the
 * fixture's source.
 */
#include "tests/designer/fill/FillFixture.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace filltest {
namespace {

// A port on 127.0.0.1 that nothing listens on just now.
int FreePort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Binding port 0 lets the kernel pick a free port, read back by getsockname; once the socket
    // closes, the port is only likely to stay free until the server binds it.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// A PostgreSQL server of the test's own, in a temporary folder, run as an
// unprivileged user when the test runs as root (the server refuses root).
class PostgresServer {
public:
    ~PostgresServer() { Stop(); }

    // Empty when running; otherwise why the server cannot run here.
    std::string Start()
    {
        // Each tool is looked up on PATH first, then in the bin folder of each version under
        // /usr/lib/postgresql, keeping whichever is found last.
        for (const char* tool : { "initdb", "pg_ctl" }) {
            m_tools[tool] = QStandardPaths::findExecutable(QString::fromLatin1(tool));
            if (m_tools[tool].isEmpty()) {
                for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql")) {
                    const auto candidate = version.path() / "bin" / tool;
                    if (std::filesystem::exists(candidate))
                        m_tools[tool] = QString::fromStdString(candidate.string());
                }
            }
            if (m_tools[tool].isEmpty())
                return std::string(tool) + " is not installed (postgresql)";
        }
        // mkdtemp replaces the X's in place, so the array holds the real name afterwards.
        char folder[] = "/tmp/plinth-pg-XXXXXX";
        if (!mkdtemp(folder))
            return "no temporary folder";
        m_folder = folder;
        // As root, the folder is handed to postgres, or to nobody if that account is absent, so
        // the server can write there.
        if (geteuid() == 0) {
            const passwd* user = getpwnam("postgres");
            if (!user)
                user = getpwnam("nobody");
            if (!user)
                return "no unprivileged user to run the server as";
            m_user = user->pw_name;
            if (chown(folder, user->pw_uid, user->pw_gid) != 0)
                return "the temporary folder cannot be given to " + m_user;
        }
        m_port = FreePort();
        const QString data = QString::fromStdString(m_folder + "/data");
        // Trust authentication with a named superuser lets the test connect without a password;
        // --no-sync skips waiting for writes to reach disk.
        if (!Run(m_tools["initdb"],
                { QStringLiteral("-D"), data, QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-U"),
                    QStringLiteral("plinth"), QStringLiteral("--no-sync") }))
            return "initdb failed: " + m_output;
        // -w waits until the server accepts connections; -o gives the port, puts the Unix socket
        // in the temporary folder and listens on loopback only.
        if (!Run(m_tools["pg_ctl"],
                { QStringLiteral("-D"), data, QStringLiteral("-w"), QStringLiteral("-l"),
                    QString::fromStdString(m_folder + "/log"), QStringLiteral("-o"),
                    QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1")
                        .arg(m_port)
                        .arg(QString::fromStdString(m_folder)),
                    QStringLiteral("start") }))
            return "the server does not start: " + m_output;
        m_running = true;
        return {};
    }

    void Stop()
    {
        // An immediate stop, then the folder is removed even if the server never started; a second
        // call does nothing more, as both m_running and m_folder are reset.
        if (m_running)
            Run(m_tools["pg_ctl"],
                { QStringLiteral("-D"), QString::fromStdString(m_folder + "/data"), QStringLiteral("-m"),
                    QStringLiteral("immediate"), QStringLiteral("stop") });
        m_running = false;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
        m_folder.clear();
    }

    int Port() const { return m_port; }

private:
    bool Run(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        // The server outlives the tool that starts it: it must not keep the
        // test's own files open (a lock around the test run would stay held
        // by a server left behind by a test that was killed).
        process.setChildProcessModifier([] {
            // close_range marks every descriptor from 3 up as close-on-exec in one call; if it
            // fails, descriptors 3 to 1023 are marked one by one.
            if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
                for (int descriptor = 3; descriptor < 1024; ++descriptor)
                    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
        });
        // As root, the tool runs as "runuser -u USER -- tool arguments".
        if (m_user.empty())
            process.start(tool, arguments);
        else
            process.start(QStringLiteral("runuser"),
                QStringList { QStringLiteral("-u"), QString::fromStdString(m_user), QStringLiteral("--"), tool }
                    + arguments);
        process.waitForFinished(120000);
        // Standard error comes before standard output, and Start puts this text in its failure
        // reasons.
        m_output = process.readAllStandardError().toStdString() + process.readAllStandardOutput().toStdString();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    std::map<std::string, QString> m_tools;
    std::string m_folder;
    std::string m_user;
    std::string m_output;
    int m_port = 0;
    bool m_running = false;
};

// Three rows, with decimal amounts and one NULL note, run as the same statements on both
// databases.
constexpr const char* OrderRows = "CREATE TABLE Orders (Region TEXT, Amount NUMERIC(10,2), Qty INTEGER, Note TEXT);"
                                  "INSERT INTO Orders VALUES ('North', 12.5, 3, NULL);"
                                  "INSERT INTO Orders VALUES ('South', 20, 1, 'late');"
                                  "INSERT INTO Orders VALUES ('East', 7.25, 2, 'x')";

using PostgresFill = FillFixture;

TEST_F(PostgresFill, FillsTheSameReportAsSQLiteFromTheSameRecords)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        GTEST_SKIP() << "the Qt driver QPSQL is not installed (libqt6sql6-psql)";
    PostgresServer server;
    const std::string problem = server.Start();
    if (!problem.empty())
        GTEST_SKIP() << "no PostgreSQL server can run here: " << problem;
    {
        // Connects as the superuser initdb created, to the default postgres database.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pg-writer"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(server.Port());
        db.setUserName(QStringLiteral("plinth"));
        db.setDatabaseName(QStringLiteral("postgres"));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        // This split keeps empty pieces, but OrderRows has no trailing ';', so none arise.
        for (const QString& statement : QString::fromLatin1(OrderRows).split(QLatin1Char(';'))) {
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
        }
    }
    // Removed only after the block, once no QSqlDatabase uses the connection.
    QSqlDatabase::removeDatabase(QStringLiteral("pg-writer"));
    Sql(OrderRows);

    // Row 2 is bound to Orders across four columns, and row 3 sums column B; the fill repeats row
    // 2 once per record and moves the sum down.
    const std::string report = MakeReport("both", 4, "<Cell row='3' col='2' formula='SUM(B2:B2)'/>",
        "<Kaldra Name='Orders' Type='Add' RowDataType='Nomal' StartRow='2' EndRow='2'>"
        "<Field Name='A' Col='1' BindTable='orders' BindField='region' />"
        "<Field Name='B' Col='2' BindTable='orders' BindField='amount' />"
        "<Field Name='C' Col='3' BindTable='orders' BindField='qty' />"
        "<Field Name='D' Col='4' BindTable='orders' BindField='note' /></Kaldra>");
    // Every row has qty of at least 1, so all three come back in the order South, East, North.
    source.SetQuery("orders", "SELECT * FROM orders WHERE qty >= :least ORDER BY qty");
    ASSERT_TRUE(Fill(report, { { "least", "1" } })) << filler.Error();
    std::vector<std::string> fromSqlite;
    // The texts of columns 1–4 in every filled row are collected for the comparison.
    for (int row = 1; row <= Rows(); ++row) {
        for (int col = 1; col <= 4; ++col)
            fromSqlite.push_back(Shown(row, col));
    }

    // Only the connection settings change; the same source keeps its query.
    source.SetDriver("QPSQL");
    source.SetDatabase("postgres");
    source.SetServer("127.0.0.1", server.Port(), "plinth");
    ASSERT_TRUE(Fill(report, { { "least", "1" } })) << filler.Error();
    std::vector<std::string> fromPostgres;
    for (int row = 1; row <= Rows(); ++row) {
        for (int col = 1; col <= 4; ++col)
            fromPostgres.push_back(Shown(row, col));
    }
    // Equal vectors mean the same row count and the same text in every cell.
    EXPECT_EQ(fromPostgres, fromSqlite);
    // The three records fill rows 2 to 4, so the sum lands in row 5: 20 + 7.25 + 12.5 = 39.75.
    EXPECT_EQ(Shown(5, 2), "39.75");
}

} // namespace
} // namespace filltest
