/*
 * Fills report designs against a scratch SQLite database and checks the grid that comes out, using
 * the FillFixture's helpers. Each test creates tables with Sql and builds a design with MakeReport
 * from XML pieces written by Field, Dataset and Cell. It then runs Fill and reads the result back
 * by row and column through Shown, Value, Formula, Bold, ColSpan and Rows. The fixture's filler
 * holds Error and Notes from the last fill. Its source takes per-table queries, a database path
 * and a driver before Fill runs. Parameterised suites cover band kinds against large record counts
 * and the error texts of failing fills.
 */
#include "tests/designer/fill/FillFixture.h"

#include "designer/fill/CellValue.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace filltest {
namespace {

using testing::HasSubstr;

// Builds one Field element that binds a grid column to a table field. Row 0, the default, leaves
// Row empty, which is what single-row bands use; multi-row bands pass the band row the field
// belongs to.
std::string Field(const char* name, int col, const char* table, const char* field, int row = 0)
{
    return std::string("<Field Name='") + name + "' Row='" + (row ? std::to_string(row) : std::string()) + "' Col='"
        + std::to_string(col) + "' BindTable='" + table + "' BindField='" + field + "' />";
}

// Wraps fields in a Kaldra element for a band from StartRow to EndRow. The style defaults to
// FixedRows:no, so the band grows with its records unless a caller passes FixedRows:yes.
std::string Dataset(const char* name, const char* kind, int start, int end, const std::string& fields,
    const char* style = "FixedRows:no;Single-Select:;Single-Select-Color:;")
{
    return std::string("<Kaldra Name='") + name + "' Type='Add' RowDataType='" + kind + "' StartRow='"
        + std::to_string(start) + "' EndRow='" + std::to_string(end) + "' Style=\"" + style + "\">" + fields
        + "</Kaldra>";
}

// The attributes are pasted in raw, so callers quote their own values, as in "text='r'".
std::string Cell(int row, int col, const std::string& attributes)
{
    return "<Cell row='" + std::to_string(row) + "' col='" + std::to_string(col) + "' " + attributes + "/>";
}

// Reads a whole file as bytes so a design can be compared before and after a fill; a file that
// cannot be opened gives an empty string.
std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), {} };
}

// Three records shared by most tests: Amount sums to 12.5 + 20 + 7.25 = 39.75, Qty sums to 3 + 1 +
// 2 = 6, and North's Note is NULL.
constexpr const char* Orders = "CREATE TABLE Orders (Region TEXT, Amount REAL, Qty INTEGER, Note TEXT);"
                               "INSERT INTO Orders VALUES ('North', 12.5, 3, NULL);"
                               "INSERT INTO Orders VALUES ('South', 20, 1, 'late');"
                               "INSERT INTO Orders VALUES ('East', 7.25, 2, 'x')";

// Heading in row 1, the band in row 2 (bold amount, placeholders), sums in
// row 3 over the band alone, a merged footer in row 4.
std::string OrdersReport(FillFixture& fixture, const std::string& name, const std::string& fields)
{
    // The two sums differ on purpose: the B range starts in the band, while the C range starts at
    // row 1 above it. The checks after a fill therefore show a range that reaches above the band
    // keeping its start while only its end grows. The merge {4,1,4,2} is the footer's.
    return fixture.MakeReport(name, 4,
        Cell(1, 1, "text='Region'") + Cell(2, 1, "text='r'") + Cell(2, 2, "text='a' bold='1'") + Cell(2, 4, "text='n'")
            + Cell(3, 2, "formula='SUM(B2:B2)'") + Cell(3, 3, "formula='SUM(C1:C2)'") + Cell(4, 1, "text='footer'"),
        Dataset("Orders", "Nomal", 2, 2, fields), { { 4, 1, 4, 2 } });
}

// Binds Region, Amount, Qty and Note to columns 1 to 4, in the order the Orders table declares
// them; no row is given because the band is one row.
std::string OrderFields()
{
    return Field("Region", 1, "Orders", "Region") + Field("Amount", 2, "Orders", "Amount")
        + Field("Qty", 3, "Orders", "Qty") + Field("Note", 4, "Orders", "Note");
}

TEST_F(FillFixture, AnAliasTakesTheFirstRecordAndATableWithoutRecordsLeavesItsCell)
{
    // Company has two records, so the alias must pick the first; Nobody has none.
    Sql("CREATE TABLE Company (Name TEXT, Founded INTEGER);"
        "INSERT INTO Company VALUES ('Acme', 1999); INSERT INTO Company VALUES ('Other', 2000);"
        "CREATE TABLE Nobody (Name TEXT)");
    // The Founded alias names its table and field in other letter cases than they were created
    // with, and it still fills, so these names resolve whatever their case.
    const std::string report = MakeReport("alias", 3, Cell(1, 2, "text='keep'"),
        "<AliasSet Name='Head' Type='Set'>"
        "<Alias Name='Company' Row='1' Col='1' BindTable='Company' BindField='Name' />"
        "<Alias Name='Founded' Row='1' Col='3' BindTable='company' BindField='FOUNDED' />"
        "<Alias Name='Empty' Row='1' Col='2' BindTable='Nobody' BindField='Name' /></AliasSet>");
    ASSERT_TRUE(Fill(report)) << filler.Error();
    EXPECT_EQ(Shown(1, 1), "Acme");
    EXPECT_EQ(Shown(1, 3), "1999");
    // Value reads the stored number, so the INTEGER 1999 lands as a number and not as text.
    EXPECT_EQ(Value(1, 3), 1999);
    EXPECT_EQ(Shown(1, 2), "keep");
    // An empty bound table is not an error: the fill succeeds, cell (1,2) keeps its design text,
    // and the case is reported as a note.
    EXPECT_THAT(filler.Notes(), testing::ElementsAre("table Nobody has no records: its aliases keep their cells"));
}

TEST_F(FillFixture, ANomalBandRepeatsPerRecordAndWhatLiesBelowMovesWithItsSumsGrown)
{
    Sql(Orders);
    const std::string report = OrdersReport(*this, "nomal", OrderFields());
    // Taken before the fill so the last check can prove the design file is left unchanged.
    const std::string before = FileBytes(report);
    ASSERT_TRUE(Fill(report)) << filler.Error();
    // Three copies of the one-row band replace row 2, so the four design rows become 4 - 1 + 3 =
    // 6.
    EXPECT_EQ(Rows(), 6);
    const char* regions[] = { "North", "South", "East" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Shown(2 + i, 1), regions[i]);
        EXPECT_TRUE(Bold(2 + i, 2)) << "row " << 2 + i << " keeps the band's format";
    }
    // Numbers stay numbers, NULL is an empty cell.
    EXPECT_EQ(Shown(2, 2), "12.5");
    EXPECT_EQ(Value(4, 2), 7.25);
    EXPECT_EQ(Shown(3, 3), "1");
    EXPECT_EQ(Shown(2, 4), "");
    EXPECT_EQ(Shown(3, 4), "late");
    // The sums cover every record; the footer keeps its merge below them.
    EXPECT_EQ(Formula(5, 2), "SUM(B2:B4)");
    // 12.5 + 20 + 7.25 over rows 2 to 4. C1 is empty in the design, so the C sum below is 3 + 1 +
    // 2.
    EXPECT_EQ(Shown(5, 2), "39.75");
    EXPECT_EQ(Formula(5, 3), "SUM(C1:C4)");
    EXPECT_EQ(Shown(5, 3), "6");
    EXPECT_EQ(Shown(6, 1), "footer");
    EXPECT_EQ(ColSpan(6, 1), 1); // one column more than its own
    // The report the fill started from is never written.
    EXPECT_EQ(FileBytes(report), before);
}

TEST_F(FillFixture, AMultiRowBandPutsEachFieldInItsOwnRowOfEveryCopy)
{
    Sql(Orders);
    // The band covers rows 2 and 3, with Region in its first row and Amount in its second. The sum
    // row below reads both band rows.
    const std::string report = MakeReport("multirow", 4, Cell(4, 2, "formula='SUM(B2:B3)'"),
        Dataset("Orders", "MultiRow", 2, 3,
            Field("Region", 1, "Orders", "Region", 2) + Field("Amount", 2, "Orders", "Amount", 3)));
    ASSERT_TRUE(Fill(report)) << filler.Error();
    // Three records of two rows each fill rows 2 to 7, which pushes the sum row from 4 to 8.
    EXPECT_EQ(Rows(), 8);
    EXPECT_EQ(Shown(2, 1), "North");
    EXPECT_EQ(Shown(3, 2), "12.5");
    EXPECT_EQ(Shown(4, 1), "South");
    EXPECT_EQ(Shown(5, 2), "20");
    EXPECT_EQ(Shown(6, 1), "East");
    EXPECT_EQ(Shown(7, 2), "7.25");
    // Row 6 is East's first band row, and no field binds column 2 in that row, so it stays empty.
    EXPECT_EQ(Shown(6, 2), "");
    // The range end grows from 3 to 7, the last row of the last copy.
    EXPECT_EQ(Formula(8, 2), "SUM(B2:B7)");
}

// A band of one or two rows filled with many records (several batches), the
// records counted by the database first or, when a query cannot be counted
// (it ends in its own ';'), copied batch by batch.
struct ManyCase {
    // Also used as the test's name.
    const char* name;
    const char* kind;
    // Rows in the band; the Item field sits in its first row and the Amount field in its last.
    int height;
    // An empty string keeps the source's default reading of Lines.
    const char* query;
    // The number of records the query yields, and so the number of band copies, except that 0
    // still leaves one empty copy.
    int records;
};

class ManyRecords : public FillFixture, public testing::WithParamInterface<ManyCase> { };

TEST_P(ManyRecords, EachRecordHasItsBandAndTheTotalCoversThemAll)
{
    const ManyCase& c = GetParam();
    // 700 rows, where Item is "item" followed by v and Amount is v, for v from 1 to 700; the
    // Amount total is 700 × 701 / 2 = 245350.
    Sql("CREATE TABLE Lines (Item TEXT, Amount INTEGER);"
        "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 700) "
        "INSERT INTO Lines SELECT 'item' || v, v FROM n");
    if (*c.query)
        source.SetQuery("Lines", c.query);
    const int band = 1 + c.height; // the band's last row
    const std::string sum = "SUM(B2:B" + std::to_string(band) + ")";
    // Design rows: heading 1, band rows 2 to band, and a total row at band + 1 whose SUM covers
    // exactly the band. Item binds to the band's first row and Amount to its last, which are the
    // same row when height is 1.
    const std::string report = MakeReport(c.name, band + 1,
        Cell(1, 1, "text='Item'") + Cell(2, 1, "text='i' bold='1'") + Cell(band + 1, 1, "text='Total'")
            + Cell(band + 1, 2, "formula='" + sum + "'"),
        Dataset("Lines", c.kind, 2, band,
            Field("Item", 1, "Lines", "Item", 2) + Field("Amount", 2, "Lines", "Amount", band)));
    ASSERT_TRUE(Fill(report)) << filler.Error();

    const int filled = std::max(c.records, 1) * c.height; // an empty band stays
    // With 700 records and height 2, filled is 1400 and the total sits in row 1402.
    const int total = 2 + filled;
    EXPECT_EQ(Rows(), total);
    EXPECT_EQ(Shown(total, 1), "Total");
    EXPECT_EQ(Formula(total, 2), "SUM(B2:B" + std::to_string(total - 1) + ")");
    // With no records the single empty copy sums to 0, matching 0 × 1 / 2.
    EXPECT_EQ(Value(total, 2), c.records * (c.records + 1) / 2);
    if (c.records == 0) {
        EXPECT_EQ(Shown(2, 1), "");
        EXPECT_THAT(filler.Notes(), testing::ElementsAre("dataset Lines: table Lines has no records"));
        return;
    }
    // Notes start empty for each fill, so a full band leaves none.
    EXPECT_TRUE(filler.Notes().empty());
    // Checks the first and last records and the neighbours 256 and 257, so copies on both sides of
    // that boundary are compared. For height 2, record 257 starts at row 2 + 256 × 2 = 514 and its
    // Amount is in row 515.
    for (int record : { 1, 256, 257, 700 }) {
        const int row = 2 + (record - 1) * c.height;
        EXPECT_EQ(Shown(row, 1), "item" + std::to_string(record)) << "record " << record;
        EXPECT_EQ(Shown(row + c.height - 1, 2), std::to_string(record)) << "record " << record;
        EXPECT_TRUE(Bold(row, 1)) << "record " << record << " keeps the band's format";
    }
}

// Each "Counted" case has a twin whose query ends in ';', and the two "None" cases cover an empty
// result both ways; the name field becomes the test name.
INSTANTIATE_TEST_SUITE_P(Fill, ManyRecords,
    testing::Values(ManyCase { "Counted", "Nomal", 1, "", 700 }, ManyCase { "CountedMultiRow", "MultiRow", 2, "", 700 },
        ManyCase { "NotCounted", "Nomal", 1, "SELECT Item, Amount FROM Lines ORDER BY Amount;", 700 },
        ManyCase { "NotCountedMultiRow", "MultiRow", 2, "SELECT Item, Amount FROM Lines ORDER BY Amount;", 700 },
        ManyCase { "NoneCounted", "MultiRow", 2, "SELECT Item, Amount FROM Lines WHERE Amount > 700", 0 },
        ManyCase { "NoneNotCounted", "Nomal", 1, "SELECT Item, Amount FROM Lines WHERE Amount > 700;", 0 }),
    [](const testing::TestParamInfo<ManyCase>& info) { return std::string(info.param.name); });

TEST_F(FillFixture, AGroupWritesItsFirstRowOncePerKeyAndItsOtherRowsOncePerRecord)
{
    // Two North records and one South, already in Region order, so the key changes once.
    Sql("CREATE TABLE Sales (Region TEXT, Item TEXT, Amount INTEGER);"
        "INSERT INTO Sales VALUES ('North', 'a', 1); INSERT INTO Sales VALUES ('North', 'b', 2);"
        "INSERT INTO Sales VALUES ('South', 'c', 3)");
    // Only the band's first row carries bold, in column 1. The band is rows 2 and 3, with the
    // Region, Item and Amount fields in columns 1 to 3.
    const std::string report = MakeReport("group", 4, Cell(2, 1, "bold='1'") + Cell(4, 3, "formula='SUM(C2:C3)'"),
        Dataset("Sales", "Group", 2, 3,
            Field("Region", 1, "Sales", "Region") + Field("Item", 2, "Sales", "Item")
                + Field("Amount", 3, "Sales", "Amount")));
    ASSERT_TRUE(Fill(report)) << filler.Error();
    // Two key rows plus three record rows fill rows 2 to 6, and the sum moves from row 4 to row 7.
    EXPECT_EQ(Rows(), 7);
    // Key rows show only Region, and record rows show only Item and Amount.
    const char* expected[][3]
        = { { "North", "", "" }, { "", "a", "1" }, { "", "b", "2" }, { "South", "", "" }, { "", "c", "3" } };
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(Shown(2 + row, 1 + col), expected[row][col]) << "row " << 2 + row << " column " << 1 + col;
    }
    // Row 5 is the South key row, a later copy of the band's first row, so it keeps that row's
    // bold.
    EXPECT_TRUE(Bold(5, 1));
    // 1 + 2 + 3 = 6 over the grown range.
    EXPECT_EQ(Formula(7, 3), "SUM(C2:C6)");
    EXPECT_EQ(Shown(7, 3), "6");
}

TEST_F(FillFixture, FixedRowsKeepTheBandsSizeAndSayWhatWasLeftOut)
{
    Sql(Orders);
    // Both band rows hold the placeholder r, and row 4 is text below the band.
    const std::string cells = Cell(2, 1, "text='r'") + Cell(3, 1, "text='r'") + Cell(4, 1, "text='total'");
    const std::string fixed = "FixedRows:yes;Single-Select:;Single-Select-Color:;";
    // Band rows 2 to 3 with FixedRows:yes: three records must fit into two rows.
    const std::string two = MakeReport(
        "fixed", 4, cells, Dataset("Orders", "Nomal", 2, 3, Field("Region", 1, "Orders", "Region"), fixed.c_str()));
    ASSERT_TRUE(Fill(two)) << filler.Error();
    // The four design rows stay four: North and South fill the band, and East is dropped and
    // counted in the note.
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(Shown(2, 1), "North");
    EXPECT_EQ(Shown(3, 1), "South");
    EXPECT_EQ(Shown(4, 1), "total");
    EXPECT_THAT(filler.Notes(),
        testing::ElementsAre("dataset Orders: 1 records did not fit its 2 fixed rows and were left out"));

    // Rows without a record lose the design's placeholder.
    source.SetQuery("Orders", "SELECT Region FROM Orders WHERE Region = 'East'");
    ASSERT_TRUE(Fill(two)) << filler.Error();
    EXPECT_EQ(Shown(2, 1), "East");
    EXPECT_EQ(Shown(3, 1), "");
    // The earlier fill's note is gone, so each fill starts its own list.
    EXPECT_TRUE(filler.Notes().empty());
}

TEST_F(FillFixture, ParametersAreBoundAsValuesNeverAsSql)
{
    Sql(Orders);
    // Either condition picks a record, and ORDER BY Qty puts East (Qty 2) before North (Qty 3).
    source.SetQuery("Orders", "SELECT * FROM Orders WHERE Region = :region OR Qty = :qty ORDER BY Qty");
    const std::string report = OrdersReport(*this, "parameters", OrderFields());
    ASSERT_TRUE(Fill(report, { { "region", "East" }, { "qty", "3" } })) << filler.Error();
    EXPECT_EQ(Shown(2, 1), "East");
    EXPECT_EQ(Shown(3, 1), "North");
    // Two records push the sum only to row 4, over B2:B3.
    EXPECT_EQ(Formula(4, 2), "SUM(B2:B3)");

    // A value that would change the query as SQL text matches nothing; the
    // band stays, emptied, and its sum still reads its rows.
    ASSERT_TRUE(Fill(report, { { "region", "x' OR '1'='1" }, { "qty", "0 OR 1=1" } })) << filler.Error();
    // No record matched, so the single band copy stays and the design keeps its four rows.
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(Shown(2, 1), "");
    EXPECT_EQ(Formula(3, 2), "SUM(B2:B2)");
    EXPECT_THAT(filler.Notes(), testing::ElementsAre("dataset Orders: table Orders has no records"));
}

TEST_F(FillFixture, SQLiteValuesComeAsQtSqlGivesThem)
{
    // Every storage class, texts outside ASCII, numbers Qt spells in full,
    // and a parameter; read straight from the connection, each value must
    // show as the value Qt SQL gives for the same query.
    Sql("CREATE TABLE Orders (Region TEXT, Amount REAL, Qty INTEGER, Note TEXT);"
        "INSERT INTO Orders VALUES (CAST(X'E58C97E58CBA' AS TEXT), 0.1, 9007199254740993, NULL);"
        "INSERT INTO Orders VALUES ('South', -2.5e-7, -3, X'E69D8EE59B9B');"
        "INSERT INTO Orders VALUES ('East', 1e21, 0, '');"
        "INSERT INTO Orders VALUES ('West', 3, 7, '12')");
    // The :skip value 7 leaves West out, so three records fill rows 2 to 4.
    const char* query = "SELECT Region, Amount, Qty, Note FROM Orders WHERE Qty <> :skip ORDER BY rowid";
    source.SetQuery("Orders", query);
    ASSERT_TRUE(Fill(OrdersReport(*this, "values", OrderFields()), { { "skip", "7" } })) << filler.Error();

    // A separately named connection reads the same database file, so the fixture's own connection
    // is left alone.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("values-check"));
    {
        db.setDatabaseName(QString::fromStdString(database));
        ASSERT_TRUE(db.open());
        QSqlQuery qt(db);
        qt.setForwardOnly(true);
        ASSERT_TRUE(qt.prepare(QString::fromLatin1(query)));
        qt.bindValue(QStringLiteral(":skip"), QStringLiteral("7"));
        ASSERT_TRUE(qt.exec());
        int row = 2;
        for (; qt.next(); ++row) {
            for (int col = 1; col <= 4; ++col)
                EXPECT_EQ(Shown(row, col), fill::CCellValue::Text(qt.value(col - 1))) << row << "," << col;
        }
        // Exactly three rows were compared, and the loop stopped at row 5.
        EXPECT_EQ(row, 5);
        EXPECT_EQ(Shown(5, 1), "") << "the band's next row is the sum row";
    }
    // Every QSqlDatabase handle to the connection must be gone before removeDatabase. The query
    // went with the block above, and this resets the last copy.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("values-check"));
    // These two cells are also checked against literal text, so the result does not rest only on
    // matching Qt SQL's reading.
    EXPECT_EQ(Shown(2, 1), "北区");
    EXPECT_EQ(Shown(3, 4), "李四");
}

struct ErrorCase {
    const char* name;
    const char* query; // the source's query for Orders, "" for none
    // Name to value, passed to Fill; names carry no colon.
    std::map<std::string, std::string> parameters;
    const char* fields; // "" for the full order fields
    // Matched as a substring of filler.Error(), so any text the database adds after it need not
    // match.
    const char* error;
};

class FillErrors : public FillFixture, public testing::WithParamInterface<ErrorCase> { };

TEST_P(FillErrors, NameWhatFailed)
{
    const ErrorCase& c = GetParam();
    Sql(Orders);
    // An empty query keeps the source's default for Orders.
    if (*c.query)
        source.SetQuery("Orders", c.query);
    // An empty fields string falls back to OrderFields.
    const std::string report = OrdersReport(*this, "errors", *c.fields ? c.fields : OrderFields());
    EXPECT_FALSE(Fill(report, c.parameters));
    EXPECT_THAT(filler.Error(), HasSubstr(c.error));
}

// In MissingFieldInQuery the query reads only Region, so Amount, bound to column 2, is the field
// reported. ParameterNoQueryNames checks that a parameter no query names is reported, not ignored.
INSTANTIATE_TEST_SUITE_P(Fill, FillErrors,
    testing::Values(ErrorCase { "MissingField", "", {},
                        "<Field Name='A' Col='1' BindTable='Orders' BindField='Region' />"
                        "<Field Name='B' Col='3' BindTable='Orders' BindField='Price' />",
                        "dataset Orders, column 3: no field Price in table Orders" },
        ErrorCase { "MissingFieldInQuery", "SELECT Region FROM Orders", {}, "",
            "dataset Orders, column 2: no field Amount in table Orders" },
        ErrorCase { "MissingTable", "", {}, "<Field Name='A' Col='1' BindTable='Invoices' BindField='Region' />",
            "dataset Orders, column 1: no table Invoices in the QSQLITE database " },
        ErrorCase { "ParameterWithoutValue", "SELECT * FROM Orders WHERE Region = :region", {}, "",
            "table Orders: the query needs the parameter region and none was given" },
        ErrorCase { "ParameterNoQueryNames", "", { { "regoin", "North" } }, "",
            "the parameter regoin is named by no query of the data source" },
        ErrorCase { "QueryTheDatabaseRefuses", "SELEKT 1", {}, "", "table Orders: the QSQLITE database " }),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(FillFixture, AConnectionErrorNamesTheDriverAndTheDatabase)
{
    Sql(Orders);
    const std::string report = OrdersReport(*this, "connection", OrderFields());
    // The file does not exist, and the fill fails with an error naming the driver and the path.
    source.SetDatabase(database + ".missing");
    EXPECT_FALSE(Fill(report));
    EXPECT_EQ(filler.Error(), "the QSQLITE database " + database + ".missing cannot be opened: there is no such file");
    // A driver that is not installed gives its own error.
    source.SetDriver("QNOSUCH");
    EXPECT_FALSE(Fill(report));
    EXPECT_THAT(filler.Error(), HasSubstr("the driver QNOSUCH is not installed"));
}

TEST_F(FillFixture, ProgressCanCancelTheFill)
{
    Sql(Orders);
    const std::string report = OrdersReport(*this, "cancel", OrderFields());
    fill::FillOptions options;
    long long seen = 0;
    // Returning false from the callback stops the fill, which then fails with the cancel message.
    options.progress = [&](const fill::FillProgress& progress) {
        seen = progress.records;
        return false;
    };
    EXPECT_FALSE(filler.Fill(report, source, options));
    EXPECT_EQ(filler.Error(), "the fill was cancelled");
    // The progress seen reports all three Orders records.
    EXPECT_EQ(seen, 3);
}

} // namespace
} // namespace filltest
