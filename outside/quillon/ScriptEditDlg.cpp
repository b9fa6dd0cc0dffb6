/*
 * Runs the script editing dialog. The template is registered before the base dialog is built.
 * OnInitDialog sets up the editor control with a monospace font, colouring, a line-number gutter
 * and member completion, and DoDataExchange moves m_script to and from that control. The trial-run
 * button sends the editor's current text to the host and shows the outcome in the state label,
 * without touching m_script.
 */
#include "outside/quillon/ScriptEditDlg.h"

#include "outside/quillon/Host.h"
#include "outside/quillon/LineNumberGutter.h"
#include "outside/quillon/MemberCompletion.h"
#include "outside/quillon/Resources.h"
#include "outside/quillon/ScriptHighlighter.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ResourceTable.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

namespace quillon {

namespace {

// This runs inside the base-class initializer, so the resource table holds the template before
// CDialog is constructed with its id.
UINT ScriptTemplateId()
{
    RegisterResources();
    return IDD_SCRIPT;
}

} // namespace

CScriptEditDlg::CScriptEditDlg(std::string script, const CHost& host, std::vector<std::string> completions)
    : CDialog(ScriptTemplateId())
    , m_script(std::move(script))
    , m_host(host)
    , m_completions(std::move(completions))
{
    MapCommand(IDC_TRIAL_RUN, [this] { OnTrialRun(); });
    // Enter belongs to the editor; OK is a click away.
    SetKeyRules(EnterRule::ToFocusedControl, EscapeRule::Cancel);
}

bool CScriptEditDlg::OnInitDialog()
{
    auto* editor = static_cast<QPlainTextEdit*>(GetDlgItem(IDC_SCRIPT));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    editor->setFont(font);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab stops are four space widths of the font just set, so this must follow setFont; with an
    // 8-pixel space a tab stop falls every 32 pixels.
    editor->setTabStopDistance(editor->fontMetrics().horizontalAdvance(u' ') * 4);
    new CScriptHighlighter(editor->document());
    new CLineNumberGutter(editor);
    m_completion = new CMemberCompletion(editor, m_completions);
    const bool result = CDialog::OnInitDialog();
    editor->setFocus();
    return result;
}

void CScriptEditDlg::DoDataExchange(ui::CDataExchange& exchange)
{
    exchange.Text(IDC_SCRIPT, m_script);
}

void CScriptEditDlg::OnTrialRun()
{
    UINT state = IDS_NO_HOST;
    if (m_host.IsSet()) {
        // The trial uses the text as it stands in the editor, unsaved edits included, not
        // m_script.
        const auto result = m_host.Call(u"RunScript", { GetDlgItemText(IDC_SCRIPT), "JavaScript", "Tessel" });
        // Only a VT_BOOL result that is not VARIANT_FALSE counts as a run. An empty result, any
        // other variant type or false all show the failure text.
        const bool ran = result && result->vt == VT_BOOL && result->boolVal != VARIANT_FALSE;
        state = ran ? IDS_TRIAL_RAN : IDS_TRIAL_FAILED;
    }
    SetDlgItemText(IDC_RUN_STATE, ui::LoadString(state));
}

} // namespace quillon
