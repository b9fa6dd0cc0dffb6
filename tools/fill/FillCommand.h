#pragma once

// plinth-fill REPORT.orn [--data SOURCE] [--param NAME=VALUE]... --out FILE [--out FILE]...
//
// Fills the report with records and writes it once per --out, in the format
// its extension names (.orn, .xlsx, .xls, .htm, .html). Without --data the
// source is REPORT.data beside the report, else the database Kaldra's
// bind-field dialog lists. Progress goes to standard error about once a
// second; the exit status is 0 on success and 1, after one line saying why,
// on any error.

#include <cstdio>
#include <string>
#include <vector>

namespace fill {

class CFillCommand {
public:
    explicit CFillCommand(std::FILE* errors)
        : m_errors(errors)
    {
    }
    // Arguments without the program name, in the terminal's UTF-8.
    int Run(const std::vector<std::string>& arguments);

private:
    int Fail(const std::string& message);

    std::FILE* m_errors;
};

} // namespace fill
