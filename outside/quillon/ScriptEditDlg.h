#pragma once

// The script editing dialog: a code editor (monospace, JavaScript colouring,
// line numbers, completion of the host's member names) and a trial run that
// hands the script to the host's RunScript. OK keeps the edited text.

#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

namespace quillon {

class CHost;
class CMemberCompletion;

class CScriptEditDlg : public ui::CDialog {
public:
    CScriptEditDlg(std::string script, const CHost& host, std::vector<std::string> completions);

    std::string m_script;

    CMemberCompletion* Completion() const { return m_completion; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange& exchange) override;

private:
    void OnTrialRun();

    const CHost& m_host;
    std::vector<std::string> m_completions;
    CMemberCompletion* m_completion = nullptr;
};

} // namespace quillon
