/*
 * Runs JavaScript against the grid's automation objects in a fresh QJSEngine per call, exposing
 * them through a dispatch bridge as globals. Each run sits inside one edit step, is guarded by a
 * per-thread nesting counter, and is watched by a thread that interrupts the engine once the time
 * limit passes. Failures become one-line messages built from the error object and the engine's
 * stack trace. CellScriptBody pulls the body out of a stored SCRIPT element before it is run, and
 * TimeLimit takes the limit from SetTimeLimit, then the environment, then the default.
 */
#include "outside/tessel/script/GridScript.h"

#include "outside/tessel/base/AsciiText.h"
#include "platform/ui/Text.h"
#include "tools/script/DispatchBridge.h"

#include <QJSEngine>
#include <QJSValue>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace tessel {

namespace {

constexpr long long DefaultTimeLimitMs = 10'000;
// Upper bound for the environment's value only; SetTimeLimit does not check against it.
constexpr long long LongestTimeLimitMs = 3'600'000;
// 0: not set by SetTimeLimit.
std::atomic<long long> g_timeLimitMs { 0 };

// PLINTH_SCRIPT_TIME_LIMIT_MS, when it holds a number of milliseconds from 1
// to an hour; else 0.
long long EnvironmentTimeLimit()
{
    // Read on every TimeLimit call, so a change to the environment counts from the next script on.
    const char* text = std::getenv("PLINTH_SCRIPT_TIME_LIMIT_MS");
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    // Cleared so that an out-of-range strtoll shows as ERANGE; the end check rejects trailing text
    // such as "500ms", and 0 or negative values give 0, meaning not set.
    errno = 0;
    const long long limit = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || limit < 1 || limit > LongestTimeLimitMs)
        return 0;
    return limit;
}
// Counts the Run calls nested on this thread, such as a script whose grid call runs another
// script.
thread_local int t_depth = 0;

// Passed to evaluate as the source's name and looked for in stack frames to find the script's own
// frame.
const QString ScriptUrl = QStringLiteral("grid-script");

// Interrupts the engine when the script is still running after the limit.
class CWatchdog {
public:
    // The thread starts in the constructor; m_thread is the last member, so the mutex, condition
    // and flags exist before Watch runs.
    CWatchdog(QJSEngine& engine, std::chrono::milliseconds limit)
        : m_engine(engine)
        , m_thread([this, limit] { Watch(limit); })
    {
    }
    // Setting m_done under the lock and joining means a script that ends before the limit ends the
    // wait at once and the watchdog never fires after it is gone.
    ~CWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    CWatchdog(const CWatchdog&) = delete;
    CWatchdog& operator=(const CWatchdog&) = delete;

    bool Fired() const { return m_fired; }

private:
    void Watch(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(m_mutex);
        // With the predicate, spurious wakeups do not count; false comes back only when the limit
        // passed with m_done still unset.
        if (!m_wake.wait_for(lock, limit, [this] { return m_done; })) {
            m_fired = true;
            m_engine.setInterrupted(true);
        }
    }

    QJSEngine& m_engine;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    // Atomic because the watchdog thread writes it while Run reads it through Fired before the
    // thread is joined.
    std::atomic<bool> m_fired { false };
    std::thread m_thread;
};

// "message (line L, column C)": the innermost frame of the script itself
// gives the place (a failing grid call is thrown from inside the bridge). The
// engine knows the column of syntax errors only.
std::string Describe(const QJSValue& error, const QStringList& trace)
{
    int line = error.property(QStringLiteral("lineNumber")).toInt();
    int column = error.property(QStringLiteral("columnNumber")).toInt();
    for (const QString& frame : trace) {
        const QStringList parts = frame.split(QLatin1Char(':'));
        if (parts.size() < 4 || !parts.mid(3).join(QLatin1Char(':')).endsWith(ScriptUrl))
            continue;
        line = parts[1].toInt();
        column = parts[2].toInt();
        // The first matching frame is the innermost one of the script.
        break;
    }
    QString message = error.property(QStringLiteral("message")).toString();
    if (message.isEmpty())
        message = error.toString();
    QString place = QStringLiteral(" (line %1").arg(line);
    if (column > 0)
        place += QStringLiteral(", column %1").arg(column);
    return ui::FromQString(QStringLiteral("Script error: ") + message + place + QLatin1Char(')'));
}

size_t FindAscii(std::string_view text, std::string_view upperNeedle, size_t from = 0)
{
    // The needle must already be upper case; the positions found are used on the original text.
    const std::string upper = AsciiUpper(text);
    const size_t at = upper.find(upperNeedle, from);
    return at;
}

} // namespace

bool CGridScript::IsJavaScript(std::string_view language)
{
    return AsciiUpper(language) == "JAVASCRIPT";
}

bool CGridScript::CellScriptBody(std::string_view text, std::string& body, std::string& error)
{
    // Without a SCRIPT element the whole text is the body.
    const size_t open = FindAscii(text, "<SCRIPT");
    if (open == std::string_view::npos) {
        body = std::string(text);
        return true;
    }
    const size_t tagEnd = text.find('>', open);
    // The closing tag is searched only after the start tag's '>'.
    const size_t close = tagEnd == std::string_view::npos ? tagEnd : FindAscii(text, "</SCRIPT>", tagEnd);
    if (close == std::string_view::npos) {
        error = "The cell script has no closing </SCRIPT>";
        return false;
    }
    // The language attribute, when there is one, must name JavaScript.
    const std::string tag = AsciiUpper(text.substr(open, tagEnd - open));
    const size_t language = tag.find("LANGUAGE");
    if (language != std::string::npos) {
        // Skips the 8 letters of LANGUAGE, the whitespace, an optional '=' and more whitespace: in
        // `language = "JavaScript"` this lands on the quote.
        size_t at = tag.find_first_not_of(" \t\r\n", language + 8);
        if (at != std::string::npos && tag[at] == '=')
            at = tag.find_first_not_of(" \t\r\n", at + 1);
        if (at == std::string::npos) {
            error = "The cell script's language is missing";
            return false;
        }
        const char quote = tag[at] == '"' || tag[at] == '\'' ? tag[at] : '\0';
        if (quote)
            ++at;
        // The name ends at the matching quote, or at whitespace when unquoted, else at the tag's
        // end; it is cut from the original text so the message keeps its letter case.
        const size_t end = quote ? tag.find(quote, at) : tag.find_first_of(" \t\r\n", at);
        const std::string_view name
            = std::string_view(text).substr(open + at, (end == std::string::npos ? tag.size() : end) - at);
        if (!IsJavaScript(name)) {
            error = "Cell scripts run in JavaScript, not in \"" + std::string(name) + "\"";
            return false;
        }
    }
    // Everything between the start tag's '>' and the closing tag.
    body = std::string(text.substr(tagEnd + 1, close - tagEnd - 1));
    return true;
}

bool CGridScript::Run(
    std::string_view source, IDispatch* grid, IDispatch* cell, CReportEditor& editor, std::string& error)
{
    if (!grid) {
        error = "The script has no grid to run on";
        return false;
    }
    // Checked before counting up, so 16 nested runs succeed and the 17th fails.
    if (t_depth >= MaxDepth) {
        error = "Scripts call scripts too deeply (more than " + std::to_string(MaxDepth) + " levels)";
        return false;
    }
    ++t_depth;
    bool ok = false;
    {
        // The bridge goes first: it releases the objects the script still holds.
        QJSEngine engine;
        CDispatchBridge bridge(engine);
        engine.globalObject().setProperty(QStringLiteral("Tessel"), bridge.Wrap(grid));
        if (cell)
            engine.globalObject().setProperty(QStringLiteral("Cell"), bridge.Wrap(cell));

        // Lives to the end of the block, so all changes the script makes form one undo step.
        CEditStep step(editor);
        QStringList trace;
        QJSValue result;
        bool interrupted = false;
        {
            // Scoped to the evaluation alone: the thread is joined as soon as evaluate returns,
            // after Fired has been read.
            CWatchdog watchdog(engine, TimeLimit());
            result = engine.evaluate(ui::ToQString(source), ScriptUrl, 1, &trace);
            interrupted = watchdog.Fired();
        }
        // Checked first, so an interrupted run gets the time-limit message instead of the error
        // the engine returns for it.
        if (interrupted) {
            error = "The script ran longer than " + std::to_string(TimeLimit().count()) + " ms and was stopped";
        } else if (result.isError()) {
            error = Describe(result, trace);
        } else {
            ok = true;
        }
    }
    // Reached on every path after the increment, keeping the count balanced.
    --t_depth;
    return ok;
}

std::chrono::milliseconds CGridScript::TimeLimit()
{
    // A nonzero set value wins; SetTimeLimit with zero hands the choice back to the environment
    // and the default.
    if (const long long set = g_timeLimitMs.load())
        return std::chrono::milliseconds(set);
    if (const long long fromEnvironment = EnvironmentTimeLimit())
        return std::chrono::milliseconds(fromEnvironment);
    return std::chrono::milliseconds(DefaultTimeLimitMs);
}

void CGridScript::SetTimeLimit(std::chrono::milliseconds limit)
{
    g_timeLimitMs = limit.count();
}

} // namespace tessel
