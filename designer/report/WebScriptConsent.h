#pragma once

// Whether a report window lets the scripts of its report from the web run.
// The first time such a script would run (a Button or hyperlink click, Run
// Cell Script) the user is asked once, in the user's language and naming
// where the report comes from; the answer holds for the window. Allowed
// scripts still run in the grid's sandbox: they change the report, never the
// user's files.

#include "platform/ui/WindowMessages.h"

#include <string>

class CWebScriptConsent {
public:
    // Asks the first time, with the message box owned by `owner`.
    bool MayRun(const std::string& origin, HWND owner);

    static std::string QuestionText(const std::string& origin, bool chinese);

private:
    enum class Answer { NotAsked, Run, DoNotRun };
    Answer m_answer = Answer::NotAsked;
};
