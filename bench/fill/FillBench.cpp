// Fills a report whose one dataset binds 10 columns with 100,000 records from
// SQLite and writes it as .xlsx, and exports the same query with
// `sqlite3 -csv` in the same run. The target is a fill at most 3 times the
// export's time; `ratio` is fill time / export time, `fill_ms` and `write_ms`
// its two parts (records into the grid, the grid into .xlsx), `peak_MB` the
// process's largest resident size so far (it follows the filled report, not
// the query).

#include "designer/fill/FillSource.h"
#include "designer/fill/ReportFill.h"
#include "platform/automation/ComponentLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Records and Columns size both the generated table and the report's band, and Query selects all
// ten columns in order for the sqlite3 export.
constexpr int Records = 100'000;
constexpr int Columns = 10;
const char* const Query = "SELECT C1, C2, C3, C4, C5, C6, C7, C8, C9, C10 FROM T";

// This is state shared by both benchmarks and main. exportSeconds is written by SqliteCsvExport
// and read by FillToXlsx; zero means no export was timed.
struct World {
    std::filesystem::path folder;
    std::string database;
    std::string report;
    bool ready = false;
    double exportSeconds = 0;
};

// The world is built on the first call only; ready is set at the very end, so any failed step
// returns it with ready still false.
World& TheWorld()
{
    static World world;
    if (world.ready)
        return world;
    char folder[] = "/tmp/fill-bench-XXXXXX";
    if (!mkdtemp(folder))
        return world;
    world.folder = folder;
    // The root is set to the folder before the grid component is registered into it.
    setenv("PLINTH_ROOT", folder, 1);
    void* library = dlopen(PLINTH_TESSEL_COMPONENT, RTLD_NOW | RTLD_LOCAL);
    auto registerServer = library ? reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer")) : nullptr;
    if (!registerServer || registerServer() != S_OK)
        return world;
    CoInitialize(nullptr);

    world.database = (world.folder / "big.db").string();
    {
        // The connection lives in an inner scope so that db and query are destroyed before
        // removeDatabase drops the named connection, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-writer"));
        db.setDatabaseName(QString::fromStdString(world.database));
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("CREATE TABLE T (C1 TEXT, C2 REAL, C3 TEXT, C4 REAL, C5 TEXT, C6 REAL, C7 TEXT, "
                                  "C8 REAL, C9 TEXT, C10 REAL)"));
        // A single transaction wraps all 100,000 inserts, so they are committed once.
        db.transaction();
        query.prepare(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int record = 0; record < Records; ++record) {
            for (int col = 0; col < Columns; ++col) {
                // Even indices (C1, C3, …) get text and odd ones REAL, matching the table. For
                // example, record 2 at index 0 gives text15838, because (2*7919+0)%100000 = 15838,
                // and at index 1 gives 3.5, because 2*1.25+1 = 3.5.
                if (col % 2 == 0)
                    query.bindValue(col, QStringLiteral("text%1").arg((record * 7919 + col) % 100000));
                else
                    query.bindValue(col, (record % 1000) * 1.25 + col);
            }
            // The statement is prepared once; only the bound values change on each record.
            query.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-writer"));

    // Heading, one band row, a sum under it.
    std::string fields;
    // Field entries are XML escaped because the binding definition is carried inside the xml
    // attribute; each one binds column N to field CN of T.
    std::string cells;
    for (int col = 1; col <= Columns; ++col) {
        const std::string c = std::to_string(col);
        fields += "&lt;Field Name=&apos;F" + c + "&apos; Col=&apos;" + c
            + "&apos; BindTable=&apos;T&apos; BindField=&apos;C" + c + "&apos; /&gt;";
        cells += "<Cell row='1' col='" + c + "' text='C" + c + "' bold='1'/>\n";
    }
    world.report = (world.folder / "big.orn").string();
    // Row 1 holds the bold headings, row 2 is the band (StartRow and EndRow are both 2), and row 3
    // sums B2:B2.
    std::ofstream(world.report) << "<?xml version='1.0' encoding='gb2312'?>\n"
                                   "<TesselReport version='1.0' rows='3' cols='10'>\n"
                                << cells
                                << "<Cell row='3' col='2' formula='SUM(B2:B2)'/>\n"
                                   "<Bindings xml='&lt;Orlan&gt;&lt;Kaldra Name=&apos;T&apos; "
                                   "RowDataType=&apos;Nomal&apos; StartRow=&apos;2&apos; EndRow=&apos;2&apos;&gt;"
                                << fields << "&lt;/Kaldra&gt;&lt;/Orlan&gt;'/>\n</TesselReport>\n";
    world.ready = true;
    return world;
}

// ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives the process's peak in MB since it
// started.
double PeakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void SqliteCsvExport(benchmark::State& state)
{
    World& world = TheWorld();
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!world.ready || sqlite.isEmpty()) {
        state.SkipWithError("no sqlite3 program or no database");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.setStandardOutputFile(QString::fromStdString((world.folder / "out.csv").string()));
        process.start(
            sqlite, { QStringLiteral("-csv"), QString::fromStdString(world.database), QString::fromLatin1(Query) });
        process.waitForFinished(-1);
        // The timing includes starting sqlite3; only the last iteration's time is kept.
        world.exportSeconds = timer.elapsed() / 1000.0;
    }
}

void FillToXlsx(benchmark::State& state)
{
    World& world = TheWorld();
    if (!world.ready) {
        state.SkipWithError("the grid cannot be registered");
        return;
    }
    fill::CFillSource source;
    source.SetDatabase(world.database);
    double seconds = 0;
    double filling = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // A new filler is made on each iteration, so no grid carries over from one run to the
        // next.
        fill::CReportFill filler;
        if (!filler.Fill(world.report, source, {})) {
            state.SkipWithError(filler.Error().c_str());
            return;
        }
        // Filling is read before SaveFile and seconds after it, so a 2.4 s fill with a 3.0 s total
        // gives a write_ms of 600.
        filling = timer.elapsed() / 1000.0;
        if (!filler.Grid().SaveFile((world.folder / "filled.xlsx").string())) {
            state.SkipWithError("the filled report cannot be written as .xlsx");
            return;
        }
        seconds = timer.elapsed() / 1000.0;
    }
    state.counters["fill_ms"] = filling * 1000;
    state.counters["write_ms"] = (seconds - filling) * 1000;
    state.counters["records"] = Records;
    state.counters["peak_MB"] = PeakMegabytes();
    // Ratio is only reported when the export ran earlier in this process.
    if (world.exportSeconds > 0)
        state.counters["ratio"] = seconds / world.exportSeconds;
}

// The export is registered first, so it runs before FillToXlsx and sets exportSeconds.
BENCHMARK(SqliteCsvExport)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(FillToXlsx)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    // Removal errors are ignored so that the exit status stays 0.
    std::filesystem::remove_all(TheWorld().folder, ignored);
    return 0;
}
