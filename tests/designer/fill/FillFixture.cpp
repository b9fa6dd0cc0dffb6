/*
 * Sets up each fill test: the grid component registered in-process, COM initialised, and a SQLite
 * database in the test root that the source points at. MakeReport builds report files through a
 * real grid, Fill runs the fixture's filler over them, and the accessors read cells back from the
 * filler's grid. TearDown replaces the filler before CoUninitialize, so the filled grid is dropped
 * while COM is still initialised.
 */
#include "tests/designer/fill/FillFixture.h"

#include "designer/grid/Tessel.h"
#include "platform/automation/ComponentLibrary.h"
#include "platform/ui/Text.h"
#include "tests/support/InProcessRegistration.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace filltest {

void FillFixture::SetUp()
{
    ASSERT_TRUE(test::RegisterInProcess(PLINTH_TESSEL_COMPONENT));
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    database = (root.Path() / "data.db").string();
    source.SetDatabase(database);
    Sql("CREATE TABLE Probe (Id INTEGER)");
}

void FillFixture::TearDown()
{
    filler = fill::CReportFill();
    CoUninitialize();
}

void FillFixture::Sql(const std::string& statements)
{
    {
        // A named connection is opened and closed inside the block, so removeDatabase finds no
        // QSqlDatabase still using it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill-test-writer"));
        db.setDatabaseName(QString::fromStdString(database));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        // The text is split at every ';', including any inside quotes; blank pieces are skipped.
        for (const QString& statement : QString::fromUtf8(statements).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (statement.trimmed().isEmpty())
                continue;
            QSqlQuery query(db);
            // A failing statement stops the helper and is shown with the database's error text.
            ASSERT_TRUE(query.exec(statement))
                << statement.toStdString() << ": " << query.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill-test-writer"));
}

std::string FillFixture::MakeReport(const std::string& name, int rows, const std::string& cells,
    const std::string& bindings, const std::vector<std::array<int, 4>>& merges)
{
    CLSID clsid {};
    IDispatch* object = nullptr;
    EXPECT_EQ(CLSIDFromProgID(u"Tessel.Tessel", &clsid), S_OK);
    EXPECT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&object)), S_OK);
    CTessel grid(object, 0);
    object->Release();
    // The size is set before the import so the cells fit; the header gives the report as rows x 6.
    grid.SetLong(0x100, rows);
    grid.SetLong(0x101, 6);
    // Cells and bindings go in as one import document, the cells inside CellData and the bindings
    // after it.
    EXPECT_TRUE(grid.ImportXML("<Orlan><CellData>" + cells + "</CellData>" + bindings + "</Orlan>"));
    for (const auto& merge : merges)
        EXPECT_TRUE(grid.MergeCells(merge[0], merge[1], merge[2], merge[3]));
    const std::string path = (root.Path() / (name + ".orn")).string();
    EXPECT_TRUE(grid.SaveFile(path));
    return path;
}

bool FillFixture::Fill(const std::string& report, const std::map<std::string, std::string>& parameters)
{
    fill::FillOptions options;
    options.parameters = parameters;
    return filler.Fill(report, source, options);
}

std::string FillFixture::Shown(int row, int col) const
{
    return filler.Grid().GetCell(row, col).GetString(0x05);
}

std::string FillFixture::Formula(int row, int col) const
{
    return filler.Grid().GetCell(row, col).GetFormula();
}

bool FillFixture::Bold(int row, int col) const
{
    return filler.Grid().GetCell(row, col).GetBool(0x19);
}

long FillFixture::ColSpan(int row, int col) const
{
    return filler.Grid().GetCell(row, col).GetLong(0x2E);
}

double FillFixture::Value(int row, int col) const
{
    VARIANT value;
    VariantInit(&value);
    // Anything not stored as a double reads as -1, so a text cell and a real -1 look the same.
    filler.Grid().GetCell(row, col).Invoke(0x101, DISPATCH_PROPERTYGET, {}, &value);
    const double number = value.vt == VT_R8 ? value.dblVal : -1;
    VariantClear(&value);
    return number;
}

long FillFixture::Rows() const
{
    return filler.Grid().GetLong(0x100);
}

} // namespace filltest
