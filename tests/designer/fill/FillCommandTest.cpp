/*
 * Runs the fill command-line program as a child process and checks its exit status, its standard
 * error and the files it writes. The success test fills the sample report with one parameter into
 * both an .xlsx and an .orn. It then opens the .orn through a grid created over COM and, when
 * unzip is available, reads the workbook's XML parts back. The error cases pass argument lists
 * where REPORT and OUT stand for the sample report and an output path. Each must end with status
 * 1, exactly one prefixed line on standard error, and no output file.
 */
#include "tests/designer/fill/FillFixture.h"

#include <gmock/gmock.h>

#include <QProcess>
#include <QStandardPaths>

#include <filesystem>

namespace filltest {
namespace {

struct Outcome {
    // Stays -1 when the program did not exit normally.
    int exitCode = -1;
    std::string errors;
};

Outcome RunFill(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(PLINTH_FILL), arguments);
    process.waitForFinished(120000);
    // Waits up to two minutes; a crash or a timeout is reported as -1 rather than the exit code Qt
    // holds.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardError().toStdString() };
}

QString Q(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// A part of an .xlsx workbook as text, through unzip; empty when there is none.
std::string WorkbookPart(const std::filesystem::path& workbook, const char* part)
{
    QProcess unzip;
    // unzip -p prints only the named member to standard output, so a missing member or workbook
    // gives empty text.
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-p"), Q(workbook), QString::fromLatin1(part) });
    unzip.waitForFinished(30000);
    return unzip.readAllStandardOutput().toStdString();
}

using FillCommand = FillFixture;

TEST_F(FillCommand, FillsTheSampleReportIntoEveryFormatAsked)
{
    const std::filesystem::path examples(PLINTH_EXAMPLES);
    const std::filesystem::path workbook = root.Path() / "sales.xlsx";
    const std::filesystem::path filled = root.Path() / "sales.orn";
    // Two --out options: every format asked for is written in one run.
    const Outcome outcome = RunFill({ Q(examples / "sales.orn"), QStringLiteral("--param"), QStringLiteral("min=40"),
        QStringLiteral("--out"), Q(workbook), QStringLiteral("--out"), Q(filled) });
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    // Standard error carries the "wrote" log even on success.
    EXPECT_THAT(outcome.errors, testing::HasSubstr("wrote " + workbook.string()));

    // The filled report: the company, one heading row per region, one row per
    // order of at least 40, the total over all of them.
    ASSERT_TRUE(filler.Grid().IsEmpty());
    fill::CFillSource none;
    CLSID clsid {};
    // A grid is created straight from the ProgID to open the child's file independently of the
    // fixture's filler.
    ASSERT_EQ(CLSIDFromProgID(u"Tessel.Tessel", &clsid), S_OK);
    IDispatch* object = nullptr;
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&object)), S_OK);
    CTessel grid(object, 0);
    object->Release();
    ASSERT_TRUE(grid.OpenFile(filled.string()));
    EXPECT_EQ(grid.GetCell(1, 1).GetString(0x05), "Plinth Trading");
    EXPECT_EQ(grid.GetCell(3, 1).GetString(0x05), "East");
    EXPECT_EQ(grid.GetCell(4, 2).GetString(0x05), "Paper");
    EXPECT_EQ(grid.GetCell(5, 4).GetString(0x05), "87.5");
    EXPECT_EQ(grid.GetCell(6, 1).GetString(0x05), "North");
    // East 2 orders, North 2 (36 is below 40), South 2, West 1: 4 headings and 7 rows.
    EXPECT_EQ(grid.GetLong(0x100), 2 + 11 + 2);
    EXPECT_EQ(grid.GetCell(14, 4).GetFormula(), "SUM(D3:D13)");
    EXPECT_EQ(grid.GetCell(14, 4).GetString(0x05), "627.85");

    // The skip comes after the grid checks, so those still count when unzip is absent.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed: the workbook is not read back";
    const std::string sheet = WorkbookPart(workbook, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sheet.empty());
    // Amounts are numbers in the workbook, the sum a formula with its value.
    EXPECT_THAT(sheet, testing::HasSubstr("<v>87.5</v>"));
    // The sum keeps its formula and its computed value; only the prefix 627.8 is matched.
    EXPECT_THAT(sheet, testing::HasSubstr("<f>SUM(D3:D13)</f><v>627.8"));
    // Text cells are stored in the shared strings part, not in the sheet.
    EXPECT_THAT(WorkbookPart(workbook, "xl/sharedStrings.xml"), testing::HasSubstr("Plinth Trading"));
}

struct CommandError {
    const char* name;
    std::vector<const char*> arguments; // "REPORT" stands for the sample report
    // The expected message, without the program prefix and the trailing newline.
    const char* line;
};

class FillCommandErrors : public FillFixture, public testing::WithParamInterface<CommandError> { };

TEST_P(FillCommandErrors, EndWithStatusOneAndOneLine)
{
    const std::filesystem::path examples(PLINTH_EXAMPLES);
    QStringList arguments;
    // REPORT and OUT are replaced; OUT points into the test's root, where the no-output check
    // looks.
    for (const char* argument : GetParam().arguments) {
        const std::string text = argument;
        arguments << (text == "REPORT" ? Q(examples / "sales.orn")
                : text == "OUT"        ? Q(root.Path() / "out.xlsx")
                                       : QString::fromStdString(text));
    }
    const Outcome outcome = RunFill(arguments);
    EXPECT_EQ(outcome.exitCode, 1);
    // The whole of standard error must be this one line.
    EXPECT_EQ(outcome.errors, std::string("plinth-fill: ") + GetParam().line + "\n");
    // A failed run leaves no partial output behind.
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "out.xlsx"));
}

// UnknownFormat names report.pdf directly, so only OUT is covered by the no-file check;
// MissingReport gives a path that does not exist.
INSTANTIATE_TEST_SUITE_P(FillCommand, FillCommandErrors,
    testing::Values(
        CommandError { "NoOutput", { "REPORT" },
            "usage: plinth-fill REPORT.orn [--data SOURCE] [--param NAME=VALUE]... --out FILE [--out FILE]..." },
        CommandError { "ParameterWithoutValue", { "REPORT", "--param", "min", "--out", "OUT" },
            "--param min: expected NAME=VALUE with a name of letters, digits and _" },
        CommandError { "ParameterNoQueryNames", { "REPORT", "--param", "min=1", "--param", "max=2", "--out", "OUT" },
            "the parameter max is named by no query of the data source" },
        CommandError { "MissingParameter", { "REPORT", "--out", "OUT" },
            "table Orders: the query needs the parameter min and none was given" },
        CommandError { "UnknownFormat", { "REPORT", "--param", "min=1", "--out", "report.pdf" },
            "report.pdf: the grid writes .orn, .xlsx, .xls, .htm and .html files" },
        CommandError {
            "MissingReport", { "/nonexistent/r.orn", "--out", "OUT" }, "the report /nonexistent/r.orn does not exist" },
        CommandError { "MissingSource", { "REPORT", "--data", "/nonexistent/s.data", "--out", "OUT" },
            "the data source /nonexistent/s.data cannot be read" }),
    [](const testing::TestParamInfo<CommandError>& info) { return std::string(info.param.name); });

} // namespace
} // namespace filltest
