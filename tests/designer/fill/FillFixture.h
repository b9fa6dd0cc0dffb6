#pragma once

// A fill test's world: Tessel.dll registered in a fresh suite root, a SQLite
// database the test fills with its own tables, and report files made through
// a real grid from cell data and binding definitions.

#include "designer/fill/FillSource.h"
#include "designer/fill/ReportFill.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace filltest {

class FillFixture : public testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Runs SQL statements (separated by ';') on the test's database.
    void Sql(const std::string& statements);
    // A report of `rows` x 6 made from <CellData> cells and binding elements
    // (both in the import form), saved as NAME.orn; its path.
    std::string MakeReport(const std::string& name, int rows, const std::string& cells, const std::string& bindings,
        const std::vector<std::array<int, 4>>& merges = {});
    // Fills the report from the test's database; the source's queries and
    // the parameters as given.
    bool Fill(const std::string& report, const std::map<std::string, std::string>& parameters = {});

    // What the filled report shows at a cell, its formula and its row count.
    std::string Shown(int row, int col) const;
    std::string Formula(int row, int col) const;
    long Rows() const;
    bool Bold(int row, int col) const;
    long ColSpan(int row, int col) const;
    double Value(int row, int col) const;

    test::TempSuiteRoot root;
    std::string database;
    fill::CFillSource source;
    fill::CReportFill filler;
};

} // namespace filltest
