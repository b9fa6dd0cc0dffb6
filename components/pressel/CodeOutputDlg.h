#pragma once

// The code-output dialog: the code settings, and the paths the "输出" button
// writes the deployment page to (the HTML path, then the ASP path). It stays
// open after writing; "确定" keeps the control values in the fields, "退出"
// and the close box leave them.

#include "platform/ui/Dialog.h"

#include <string>

namespace pressel {

class CCodeOutputDlg : public ui::CDialog {
public:
    explicit CCodeOutputDlg(std::string setup);

    std::string m_setup;
    int m_generateHtml = 1;
    int m_aliasCode = 1;
    int m_datasetCode = 1;
    int m_webCodeType = 0;
    std::string m_htmlPath;
    std::string m_aspPath;
    std::string m_serverScriptPath;

    // The folder the path edits start in: the user's desktop folder when it
    // exists, otherwise the home folder (8-bit text, with a trailing "/").
    static std::string DefaultFolder();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange& exchange) override;

private:
    void OnOutput();
};

} // namespace pressel
