/*
 * Parses the fill tool's command line, checks it, loads a data source, fills the report and saves
 * the result once for each output. Run collects the report, data source, parameters and outputs in
 * one pass. It then checks the output extensions and that the report exists before anything is
 * read. Every failure goes through Fail, which prints one line on the error stream and returns 1.
 * Strings are converted between the terminal's UTF-8 and the ANSI code page at each call into the
 * fill code.
 */
#include "tools/fill/FillCommand.h"

#include "designer/fill/FillSource.h"
#include "designer/fill/ReportFill.h"
#include "platform/base/CodePage.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace fill {

namespace {

constexpr const char* Usage
    = "usage: plinth-fill REPORT.orn [--data SOURCE] [--param NAME=VALUE]... --out FILE [--out FILE]...";

std::string Extension(const std::string& path)
{
    // Lower-cases the extension so OUT.XLSX matches .xlsx; a path without one gives an empty
    // string and fails the check in Run.
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(
        extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

bool IsParameterName(const std::string& name)
{
    // The first character must be a letter or _, and the rest letters, digits or _: _a1 passes,
    // while 1a and a-b fail. Bytes are cast to unsigned char so bytes above 127 never reach the
    // classifiers as negative values.
    return !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')
        && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

} // namespace

int CFillCommand::Fail(const std::string& message)
{
    std::fprintf(m_errors, "plinth-fill: %s\n", message.c_str());
    return 1;
}

int CFillCommand::Run(const std::vector<std::string>& arguments)
{
    std::string report;
    std::string data;
    std::vector<std::string> outputs;
    FillOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An option in the last position has no value to take, so it fails here instead of reading
        // past the end.
        const bool takesValue = argument == "--data" || argument == "--param" || argument == "--out";
        if (takesValue && i + 1 >= arguments.size())
            return Fail(argument + " needs a value; " + Usage);
        if (argument == "--data") {
            data = arguments[++i];
        } else if (argument == "--out") {
            outputs.push_back(arguments[++i]);
        } else if (argument == "--param") {
            const std::string& pair = arguments[++i];
            // The name ends at the first =, so the value may contain = itself: n=a=b gives name n
            // and value a=b. A pair with no = fails.
            const size_t equals = pair.find('=');
            const std::string name = pair.substr(0, equals);
            if (equals == std::string::npos || !IsParameterName(name))
                return Fail("--param " + pair + ": expected NAME=VALUE with a name of letters, digits and _");
            // A repeated name keeps its last value; the value is converted to the ANSI code page
            // the fill code works in.
            options.parameters[name] = base::Utf8ToAnsi(pair.substr(equals + 1));
        } else if (argument.rfind("--", 0) == 0 || !report.empty()) {
            return Fail("unexpected argument " + argument + "; " + Usage);
        } else {
            report = argument;
        }
    }
    // Both the report and at least one --out are required; --data is optional.
    if (report.empty() || outputs.empty())
        return Fail(Usage);
    for (const std::string& output : outputs) {
        const std::string extension = Extension(output);
        if (extension != ".orn" && extension != ".xlsx" && extension != ".xls" && extension != ".htm"
            && extension != ".html")
            return Fail(output + ": the grid writes .orn, .xlsx, .xls, .htm and .html files");
    }
    if (!std::filesystem::is_regular_file(report))
        return Fail("the report " + report + " does not exist");

    CFillSource source;
    std::string error;
    // Without --data, the file named by BesideReport is tried first, then the source's own
    // fallback. If the fallback is used, data stays empty and the Read below is skipped.
    if (data.empty()) {
        const std::string beside = CFillSource::BesideReport(report);
        if (std::filesystem::is_regular_file(beside))
            data = beside;
        else if (!source.ReadKaldraData())
            return Fail("no data source: give --data SOURCE, put " + beside
                + " beside the report, or name a database in Software\\Kaldra\\Kaldra_Data");
    }
    if (!data.empty() && !source.Read(data, error))
        return Fail(base::AnsiToUtf8(error));

    QElapsedTimer sinceReport;
    sinceReport.start();
    // Progress lines go out at most once per elapsed second, and the callback always returns true.
    options.progress = [&](const FillProgress& progress) {
        if (sinceReport.elapsed() >= 1000) {
            std::fprintf(
                m_errors, "plinth-fill: %lld records read, %lld rows written\n", progress.records, progress.rows);
            sinceReport.restart();
        }
        return true;
    };
    CReportFill fill;
    // The report path goes to the fill in ANSI, and its error text comes back to the terminal in
    // UTF-8.
    if (!fill.Fill(base::Utf8ToAnsi(report), source, options))
        return Fail(base::AnsiToUtf8(fill.Error()));
    for (const std::string& note : fill.Notes())
        std::fprintf(m_errors, "plinth-fill: note: %s\n", base::AnsiToUtf8(note).c_str());
    // Outputs are saved in order; the first that fails stops the run with 1, and files already
    // saved stay written.
    for (const std::string& output : outputs) {
        if (!fill.Grid().SaveFile(base::Utf8ToAnsi(output)))
            return Fail(output + " cannot be written");
        std::fprintf(m_errors, "plinth-fill: wrote %s\n", output.c_str());
    }
    return 0;
}

} // namespace fill
