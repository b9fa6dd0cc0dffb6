/*
 * Asks once per object whether a web report's scripts may run, then keeps that answer.
 * QuestionText builds the question around the origin in either language.
 */
#include "designer/report/WebScriptConsent.h"

#include "platform/base/Language.h"
#include "platform/ui/MessageBox.h"

bool CWebScriptConsent::MayRun(const std::string& origin, HWND owner)
{
    if (m_answer == Answer::NotAsked) {
        const bool chinese = base::IsChineseUserInterface();
        const int choice = ui::MessageBox(
            owner, QuestionText(origin, chinese), chinese ? "报表脚本" : "Report scripts", MB_YESNO | MB_ICONQUESTION);
        // Any choice other than Yes counts as a refusal and holds for every later call.
        m_answer = choice == IDYES ? Answer::Run : Answer::DoNotRun;
    }
    return m_answer == Answer::Run;
}

std::string CWebScriptConsent::QuestionText(const std::string& origin, bool chinese)
{
    if (chinese)
        return "此报表来自 " + origin
            + "。\n\n它的脚本可以修改报表本身,但不能保存、打开或发送您的文件。\n\n是否在此窗口中运行它的脚本?";
    return "This report comes from " + origin
        + ".\n\nIts scripts can change the report itself, but cannot save, open or send your files.\n\n"
          "Run its scripts in this window?";
}
