#include "components/pressel/CodeOutputDlg.h"

#include "components/pressel/ComponentFile.h"
#include "components/pressel/Page.h"
#include "components/pressel/Resources.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Text.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

namespace pressel {

namespace {

// The caption's version text: " V" and the four numbers of the file's version.
std::string CaptionVersion()
{
    const auto version = ComponentVersion();
    return " V" + (version ? DottedVersion(*version) : std::string("1.0.0.1"));
}

UINT OutTemplateId()
{
    RegisterResources();
    return IDD_OUT;
}

} // namespace

CCodeOutputDlg::CCodeOutputDlg(std::string setup)
    : CDialog(OutTemplateId())
    , m_setup(std::move(setup))
{
    MapCommand(IDC_OUTPUT, [this] { OnOutput(); });
}

std::string CCodeOutputDlg::DefaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return ui::FromQString(folder);
}

bool CCodeOutputDlg::OnInitDialog()
{
    SetWindowText("输出代码组件  " + CaptionVersion());
    ui::CComboBox* types = GetComboBox(IDC_WEB_CODE_TYPE);
    for (const char* type : WebCodeTypes)
        types->AddString(type);
    m_webCodeType = 0;
    m_generateHtml = 1;
    m_aliasCode = 1;
    m_datasetCode = 1;
    const std::string folder = DefaultFolder();
    m_htmlPath = folder + "test.htm";
    m_aspPath = folder + "test.asp";
    m_serverScriptPath = folder + "test.xml";
    return CDialog::OnInitDialog();
}

void CCodeOutputDlg::DoDataExchange(ui::CDataExchange& exchange)
{
    exchange.Check(IDC_GENERATE_HTML, m_generateHtml);
    exchange.Check(IDC_ALIAS_CODE, m_aliasCode);
    exchange.Check(IDC_DATASET_CODE, m_datasetCode);
    exchange.ComboIndex(IDC_WEB_CODE_TYPE, m_webCodeType);
    exchange.Text(IDC_HTML_PATH, m_htmlPath);
    exchange.Text(IDC_ASP_PATH, m_aspPath);
    exchange.Text(IDC_SERVER_SCRIPT_PATH, m_serverScriptPath);
}

// Only the two page paths are read; every other setting leaves the page as it
// is. An empty path asks for no file; a file that cannot be written is named
// to the user with the reason, after the other one was tried too.
void CCodeOutputDlg::OnOutput()
{
    UpdateData(true);
    const std::string page = PageText();
    std::string failures;
    for (const std::string* path : { &m_htmlPath, &m_aspPath }) {
        if (path->empty() || WriteWholeFile(*path, page))
            continue;
        const int error = errno;
        failures += *path + "\r\n    " + ui::FromQString(QString::fromLocal8Bit(std::strerror(error))) + "\r\n";
    }
    if (!failures.empty())
        ui::MessageBox(GetSafeHwnd(), "不能写入输出文件:\r\n" + failures, "输出代码组件", MB_OK | MB_ICONWARNING);
}

} // namespace pressel
