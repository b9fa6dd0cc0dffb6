/*
 * Drives the upgrade component through late-bound calls in two flows, both of which first obtain
 * it with EnsureUpgradeComponent; that step may download the component with DownloadVerified and
 * register it with RegisterComponent. UpgradeSuite declares the suite, asks GetVerupXML whether
 * anything needs work and hands over a locally built description. CheckServerUpgrade has the
 * component fetch the site's description, expands the program placeholder, filters the text with
 * GetVerupXMLEx and hands over the result. In both flows an UpdateSoft result that is null or true
 * counts as handed over.
 */
#include "designer/upgrade/UpgradeClient.h"

#include "common/SiteUrl.h"
#include "common/http/BoundedFetch.h"
#include "common/http/DownloadFile.h"
#include "common/http/VelInternet.h"
#include "common/markup/AttributeValue.h"
#include "common/upgrade/UpgradeSettings.h"
#include "common/upgrade/VouchedFile.h"
#include "designer/upgrade/SuiteDescription.h"
#include "platform/automation/Bstr.h"
#include "platform/automation/LateBoundObject.h"
#include "platform/base/Language.h"
#include "platform/system/ChildProcess.h"
#include "platform/system/ModuleFileName.h"
#include "platform/system/Spawn.h"
#include "platform/system/SuiteRoot.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

constexpr const char* UpgradeProgId = "Mendor.Verup";
constexpr DWORD AnyContext = 7;

// The pause after handing a description to the updater. The suite's upgrade
// protocol has the designer wait these 200 ms before it goes on (the start-up
// path ends the program right after); nothing is waited for: the hand-off
// block stays until the updater has taken it, whenever that is (see
// components/mendor/HandOff.h), so the pause is courtesy, not correctness.
void PauseAfterHandOff()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// Any nonzero boolVal counts as true; callers pass only results they have already tested for null.
bool IsTrue(const VARIANT* result)
{
    return result->boolVal != 0;
}

std::string StringOf(const VARIANT* result)
{
    // A result of any other type reads as empty, which every caller treats as nothing to do.
    return result->vt == VT_BSTR ? automation::BstrToAnsi(result->bstrVal) : std::string();
}

// regsvr beside the designer (an installed suite), else in the system
// directory or on PATH.
std::string FindRegistrationProgram()
{
    std::filesystem::path own = std::filesystem::path(CUpgradeClient::OwnFileName()).parent_path();
    // Looks beside the designer first, then in the tools directory one level up. The error_code
    // overload turns an unreadable candidate into a miss instead of an exception.
    for (std::filesystem::path candidate : { own / "regsvr", own.parent_path() / "tools" / "regsvr" / "regsvr" }) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    }
    return sys::FindProgram("regsvr");
}

} // namespace

std::string CUpgradeClient::ExpandRunFileName(std::string text, const std::string& program)
{
    // The placeholder stands inside attribute values of the site's description.
    const std::string placeholder = "GetPlinthRunFileName()";
    const std::string path = markup::EncodeValue(program);
    // The next search starts after the inserted path, so a program path that itself contains the
    // placeholder is not replaced again. For example, F='GetPlinthRunFileName()' with program
    // /opt/d becomes F='/opt/d'.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + path.size()))
        text.replace(at, placeholder.size(), path);
    return text;
}

std::string CUpgradeClient::OwnFileName()
{
    char buffer[260] = {};
    DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    // A name that fills the whole buffer may be cut short, so it is dropped and the result is
    // empty; a failed call returns 0, which also gives an empty name.
    return std::string(buffer, length < sizeof buffer ? length : 0);
}

bool CUpgradeClient::RegisterComponent(const std::string& path)
{
    std::string program = FindRegistrationProgram();
    if (program.empty())
        return false;
    sys::SpawnRequest request;
    request.program = program;
    request.arguments = { program, "/s", path };
    request.inheritFiles = false;
    sys::SpawnResult started = sys::Spawn(request);
    if (started.pid < 0)
        return false;
    sys::ChildProcess child(started.pid);
    if (!child.Wait(RegistrationTimeoutMilliseconds))
        return false;
    // A child whose exit status cannot be read counts as failed.
    return child.ExitCode().value_or(1) == 0;
}

bool CUpgradeClient::EnsureUpgradeComponent(CLateBoundObject& object)
{
    if (object.Create(UpgradeProgId, AnyContext))
        return true;
    char directory[260] = {};
    GetSystemDirectoryA(directory, sizeof directory);
    std::string path = std::string(directory) + "/Mendor.dll";
    if (DownloadVerified(site::BaseUrl() + "/GetCOMSoft.asp?id=5", path))
        RegisterComponent(path);
    // A download that did not arrive, was not the vendor's or did not
    // register shows as the second creation failing.
    if (object.Create(UpgradeProgId, AnyContext))
        return true;
    ShowUpgradeMessage(1);
    return false;
}

bool CUpgradeClient::DownloadVerified(const std::string& url, const std::string& path)
{
    // The body is checked in memory and written only once its statement
    // holds, so that nothing unchecked is ever registered or loaded.
    std::string bytes;
    int code = 0;
    std::string errorText;
    if (!http::FetchBounded(url, MaxComponentSize, bytes, code, errorText))
        return false;
    std::string reason;
    const std::string fileName = std::filesystem::path(path).filename().string();
    // When unsigned upgrades are accepted the signature step is skipped, but the downgrade check
    // below still runs unless the profile allows downgrades.
    if (!upgrade::UnsignedUpgradesAccepted() && !upgrade::VouchedVersion(url, bytes, fileName, reason))
        return false;
    if (upgrade::IsDowngrade(bytes, path, upgrade::DowngradesAllowed(), reason))
        return false;
    http::CDownloadFile file(path);
    return file.Write(bytes) && file.Commit();
}

int CUpgradeClient::UpgradeSuite()
{
    std::string program = OwnFileName();
    CLateBoundObject verup;
    if (!EnsureUpgradeComponent(verup))
        return 0;
    // Each declaration becomes one AddVerupExe or AddVerup call, made in list order; the results
    // of these calls are not read.
    for (const SuiteDeclaration& item : CSuiteDescription::Declarations(site::BaseUrl(), program))
        verup.InvokeMethod(item.program ? "AddVerupExe" : "AddVerup", item.progIdOrPath.c_str(), item.version.c_str(),
            item.downloadUrl.c_str());
    VARIANT* list = verup.InvokeMethod("GetVerupXML");
    // A null result ends the run with 1 and shows nothing.
    if (!list)
        return 1;
    // Only whether the component's answer is empty matters here; the text handed over next is
    // built locally, not taken from that answer.
    if (StringOf(list).empty()) {
        ShowUpgradeMessage(2);
        return 0;
    }
    std::string description = CSuiteDescription::Build(site::BaseUrl(), program);
    VARIANT* handedOver = verup.InvokeMethod("UpdateSoft", description.c_str());
    // A null result is taken as handed over, the same as true; only a result whose boolVal is 0
    // reports that there is nothing to upgrade.
    if (!handedOver || IsTrue(handedOver)) {
        PauseAfterHandOff();
        return 1;
    }
    ShowUpgradeMessage(2);
    return 0;
}

int CUpgradeClient::CheckServerUpgrade(const std::string& url)
{
    if (url.empty())
        return 0;
    std::string program = OwnFileName();
    CLateBoundObject verup;
    if (!EnsureUpgradeComponent(verup))
        return 0;
    VARIANT* answer = verup.InvokeMethod("HttpGetText", url.c_str());
    if (!answer)
        return 0;
    std::string text = StringOf(answer);
    if (text.empty())
        return 0;
    // The placeholder must be expanded before filtering, so that the component sees the real
    // program path.
    text = ExpandRunFileName(text, program);
    VARIANT* filtered = verup.InvokeMethod("GetVerupXMLEx", text.c_str());
    if (!filtered)
        return 0;
    std::string work = StringOf(filtered);
    if (work.empty())
        return 0;
    VARIANT* handedOver = verup.InvokeMethod("UpdateSoft", work.c_str());
    if (!handedOver || IsTrue(handedOver)) {
        PauseAfterHandOff();
        return 1;
    }
    return 0;
}

void CUpgradeClient::ShowUpgradeMessage(int code)
{
    bool chinese = base::IsChineseUserInterface();
    std::string text;
    // Codes other than 1 and 2 show nothing.
    if (code == 1)
        text = chinese ? "没有安装升级组件,导致不能智能升级" : "No Install Verup component,so can't Verup other soft!";
    else if (code == 2)
        text = chinese ? "没有更新组件需要升级!" : "No component to Verup!";
    else
        return;
    ui::CApplication* app = ui::GetApp();
    // True only on the thread that owns the application object; a message from the background
    // check therefore lands in the ownerless box below.
    bool uiThread = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (uiThread && app && app->GetMainWnd()) {
        ui::MessageBox(app->GetMainWnd()->GetSafeHwnd(), text, chinese ? "错误消息窗口" : "Error Window", MB_OK);
        return;
    }
    ui::MessageBox(text, MB_OK);
}
