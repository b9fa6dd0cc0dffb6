/*
 * Unit tests for reading a data source file, finding parameter names in a query, and turning
 * numbers into cell text. A source file has [source] settings and [tables] queries. The tests show
 * that comments start with ';' or '#' and that lines starting with whitespace continue the query
 * above, joined by single spaces. Table names match without regard to case, and a relative SQLite
 * database is resolved against the source file's folder. Every malformed file must fail with its
 * path, the line number and a reason.
 */
#include "designer/fill/FillSource.h"
#include "designer/fill/CellValue.h"
#include "designer/fill/RecordQuery.h"
#include "tests/support/TempSuiteRoot.h"

#include <gmock/gmock.h>

#include <QLocale>
#include <QString>
#include <QVariant>

#include <cstdlib>
#include <fstream>
#include <limits>

namespace filltest {
namespace {

std::string Write(const test::TempSuiteRoot& root, const std::string& text)
{
    const std::string path = (root.Path() / "sales.data").string();
    // Binary mode keeps the newlines exactly as written; each call overwrites the same file.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(FillSource, ReadsSettingsQueriesOverSeveralLinesAndNamesSQLiteFilesBesideItself)
{
    test::TempSuiteRoot root;
    fill::CFillSource source;
    std::string error;
    ASSERT_TRUE(source.Read(Write(root,
                                "; sample\n[source]\ndriver = QSQLITE\ndatabase = db/sales.db ; beside\n"
                                "user = report\n\n[tables]\nOrders = SELECT Region, Amount\n"
                                "    FROM Orders  # continued\n\tWHERE Region = :region\n"
                                "Stock=SELECT * FROM Stock\n"),
        error))
        << error;
    EXPECT_EQ(source.Driver(), "QSQLITE");
    // The relative database path is resolved beside the source file, not the working directory.
    EXPECT_EQ(source.Database(), (root.Path() / "db/sales.db").string());
    EXPECT_EQ(source.User(), "report");
    // "orders" finds the Orders query, and the continuation lines are joined with single spaces.
    EXPECT_EQ(source.QueryFor("orders"), "SELECT Region, Amount FROM Orders WHERE Region = :region");
    EXPECT_EQ(source.QueryFor("Stock"), "SELECT * FROM Stock");
    // A table with no query gives an empty string.
    EXPECT_EQ(source.QueryFor("Other"), "");
}

TEST(FillSource, ServerSettingsKeepTheDatabaseNameAsWritten)
{
    test::TempSuiteRoot root;
    fill::CFillSource source;
    std::string error;
    ASSERT_TRUE(source.Read(Write(root,
                                "[source]\ndriver=QPSQL\ndatabase=sales\nhost=127.0.0.1\nport=5433\n"
                                "password-env=SALES_PASSWORD\n"),
        error))
        << error;
    // For a server driver the database is a name, so it is left unresolved.
    EXPECT_EQ(source.Database(), "sales");
    EXPECT_EQ(source.Port(), 5433);
    EXPECT_EQ(source.PasswordVariable(), "SALES_PASSWORD");
}

struct BadSource {
    const char* name;
    const char* text;
    const char* error;
};

class FillSourceErrors : public testing::TestWithParam<BadSource> { };

TEST_P(FillSourceErrors, SayWhichLineIsWrongAndWhy)
{
    test::TempSuiteRoot root;
    fill::CFillSource source;
    std::string error;
    const std::string path = Write(root, GetParam().text);
    EXPECT_FALSE(source.Read(path, error));
    // Errors read PATH:LINE: reason, with lines counted from 1.
    EXPECT_EQ(error, path + ":" + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(FillSource, FillSourceErrors,
    testing::Values(BadSource { "StoredPassword", "[source]\npassword = secret\n",
                        "2: a password is never stored in the source; name the variable that holds it with "
                        "password-env" },
        BadSource { "UnknownSetting", "[source]\ndatabse = x\n",
            "2: unknown setting databse; [source] knows driver, database, host, port, user and password-env" },
        BadSource { "BadPort", "[source]\nport = 99999\n", "2: port 99999 is no port number" },
        BadSource { "OutsideASection", "driver = QSQLITE\n", "1: expected NAME = VALUE inside [source] or [tables]" },
        BadSource { "UnknownSection", "[data]\n", "1: unknown section [data]; the sections are [source] and [tables]" },
        BadSource { "OpenSection", "[source\n", "1: a section name must end with ]" }),
    [](const testing::TestParamInfo<BadSource>& info) { return std::string(info.param.name); });

TEST(FillSource, AMissingFileIsNamed)
{
    fill::CFillSource source;
    std::string error;
    EXPECT_FALSE(source.Read("/nonexistent/sales.data", error));
    // A file that cannot be read is named without a line number.
    EXPECT_EQ(error, "the data source /nonexistent/sales.data cannot be read");
}

TEST(RecordQuery, FindsParametersOutsideQuotesAndCasts)
{
    // Quoted text and the :: of a cast yield no parameter, and a repeated name is listed each
    // time.
    EXPECT_THAT(fill::CRecordQuery::ParameterNames(
                    "SELECT ':no', \":nor\" FROM t WHERE a = :region AND b::text = :b_2 AND c = :region"),
        testing::ElementsAre("region", "b_2", "region"));
}

TEST(CellValue, NumbersAreTheShortestTextThatReadsBackAsTheSameNumber)
{
    // Spelled as Qt spells the shortest form, which cells filled before kept.
    const double numbers[] = { 0.0, -0.0, 1200, 1.25, -7.25, 0.1 + 0.2, 1e-5, 0.0001, 123456.7, 100000, 1e15, 1e16,
        99999999999999999.0, 1e17, 12345678901234567890.0, 5e-324, std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::min(), 2.5e7, 1.0 / 3 };
    for (double number : numbers) {
        const std::string text = fill::CCellValue::Text(QVariant(number));
        // Each text must equal Qt's shortest form and read back through strtod as exactly the same
        // double.
        EXPECT_EQ(text, QString::number(number, 'g', QLocale::FloatingPointShortest).toStdString()) << number;
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), number) << text;
    }
    // NaN and infinity give empty text.
    for (double nothing : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
        EXPECT_EQ(fill::CCellValue::Text(QVariant(nothing)), "");
}

} // namespace
} // namespace filltest
