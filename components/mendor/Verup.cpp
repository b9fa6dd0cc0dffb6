/*
 * Implements the IVerup automation object through a dispatch table that maps each DISPID to a
 * handler reading the call's arguments as ANSI text. Each object holds four things: a pending list
 * for AddVerup, AddVerupExe and GetVerupXML; the texts HttpGetText fetched, with their signature
 * state; the upgrade plan; and the last error message. A description reaches the updater only
 * through UpdateSoft. There it is either fetched and checked against the vendor's statement, or
 * checked by Trusted against what HttpGetText remembered; it is then filtered and handed to
 * CHandOff with the updater's path. GetVerupXML, GetVerupXMLEx, UpdateSoft and HttpGetText clear
 * the last error first, while the other calls leave it as it was.
 */
#include "components/mendor/Verup.h"

#include "common/http/VelInternet.h"
#include "components/mendor/HandOff.h"
#include "components/mendor/Messages.h"
#include "components/mendor/ServerLookup.h"
#include "components/mendor/SignedFetch.h"
#include "components/mendor/Text.h"
#include "components/mendor/Version.h"
#include "platform/automation/LateBoundObject.h"

#include <string_view>

namespace mendor {

using automation::CDispatchCall;
using automation::MemberKind;

const CLSID CLSID_Verup = { 0x9E526F70, 0xB183, 0x42A4, { 0x9E, 0xC5, 0x60, 0x71, 0x82, 0x93, 0xA4, 0xB5 } };
const IID IID_IVerup = { 0xB0748192, 0xD3A5, 0x44C6, { 0x80, 0xE7, 0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7 } };
const GUID LIBID_MENDORLib = { 0xAF637081, 0xC294, 0x43B5, { 0xAF, 0xD6, 0x71, 0x82, 0x93, 0xA4, 0xB5, 0xC6 } };

namespace {

// In-process server, in-process handler, local server and remote server.
constexpr DWORD AnyServerContext = 23;

// UpdateSoft fetches its description only when an address follows the
// prefix; HttpGetText fetches whatever starts with it.
constexpr std::size_t HttpPrefixLength = std::string_view("HTTP://").size();

VARIANT_BOOL AsBool(bool value)
{
    return value ? 1 : 0;
}

// Why a description in this state is not handed on; null when it may be.
const char* Refusal(FetchOutcome state)
{
    switch (state) {
    case FetchOutcome::Signed:
        return nullptr;
    case FetchOutcome::Older:
        return message::OlderDescription;
    case FetchOutcome::NotSigned:
    case FetchOutcome::FetchFailed:
        break;
    }
    // NotSigned, FetchFailed and any value outside the enumerators all end here with the unsigned
    // message.
    return message::NotSigned;
}

} // namespace

const automation::CDispatchTable<CVerup>& CVerup::Table()
{
    using Row = automation::CDispatchTable<CVerup>::Row;
    // Wraps a member-function pointer so each row can call its handler on whichever object the
    // call is for.
    const auto method = [](DISPID id, const char* name, std::vector<automation::DispatchParameter> parameters,
                            VARTYPE result, HRESULT (CVerup::*handler)(CDispatchCall&)) {
        return Row { id, name, MemberKind::Method, std::move(parameters), result,
            [handler](CVerup& self, CDispatchCall& call) { return (self.*handler)(call); } };
    };
    // Built once, on the first call, and shared by every object; DISPIDs run from 2 to 18, with no
    // 1.
    static const automation::CDispatchTable<CVerup> table(IID_IVerup, "IVerup", "IVerup Interface",
        {
            method(2, "IsVerup", { { "strProgID", VT_BSTR }, { "strNewVersion", VT_BSTR } }, VT_BOOL, &CVerup::IsVerup),
            method(3, "IsVerupExe", { { "strEXEPath", VT_BSTR }, { "strOldVersion", VT_BSTR } }, VT_BOOL,
                &CVerup::IsVerupExe),
            method(4, "AddVerup",
                { { "strProgID", VT_BSTR }, { "strNewVersion", VT_BSTR }, { "bstrDownloadURL", VT_BSTR } }, VT_BOOL,
                &CVerup::AddVerup),
            method(5, "AddVerupExe",
                { { "strEXEPath", VT_BSTR }, { "strNewVersion", VT_BSTR }, { "bstrDownloadURL", VT_BSTR } }, VT_BOOL,
                &CVerup::AddVerupExe),
            method(6, "GetVerupXML", {}, VT_BSTR, &CVerup::GetVerupXML),
            method(7, "GetCOMPath", { { "strProgID", VT_BSTR } }, VT_BSTR, &CVerup::GetCOMPath),
            method(8, "IsInstallCOM", { { "strProgID", VT_BSTR } }, VT_BOOL, &CVerup::IsInstallCOM),
            method(9, "GetCOMVersion", { { "strProgID", VT_BSTR } }, VT_BSTR, &CVerup::GetCOMVersion),
            method(10, "GetEXEVersion", { { "strEXEPath", VT_BSTR } }, VT_BSTR, &CVerup::GetEXEVersion),
            method(11, "GetVerupXMLEx", { { "strVerupXML", VT_BSTR } }, VT_BSTR, &CVerup::GetVerupXMLEx),
            method(
                12, "Verup", { { "strVerupVersion", VT_BSTR }, { "strVerupURL", VT_BSTR } }, VT_BOOL, &CVerup::Verup),
            method(13, "GetCOMPathFromClsID", { { "strClassId", VT_BSTR } }, VT_BSTR, &CVerup::GetCOMPathFromClsID),
            method(14, "RemoveAll", {}, VT_EMPTY, &CVerup::RemoveAll),
            method(15, "UpdateSoft", { { "bstrXML", VT_BSTR } }, VT_BOOL, &CVerup::UpdateSoft),
            method(16, "AddVerupEx", { { "bstrXML", VT_BSTR } }, VT_BOOL, &CVerup::AddVerupEx),
            method(17, "GetLastError", {}, VT_BSTR, &CVerup::GetLastError),
            method(18, "HttpGetText", { { "strURL", VT_BSTR } }, VT_BSTR, &CVerup::HttpGetText),
        });
    return table;
}

bool CVerup::CanCreate(const std::string& progId)
{
    CLateBoundObject object;
    // Creation is tried in every server context and the object is cleared right away, so only
    // success matters.
    const bool created = object.Create(progId.c_str(), AnyServerContext);
    object.Clear();
    return created;
}

HRESULT CVerup::IsVerup(CDispatchCall& call)
{
    // Looks up the installed version through the ProgID's server file; the result is true when
    // that version is older than strNewVersion.
    const std::string installed = FileVersionString(ProgIdToServerPath(call.Ansi(0)));
    call.SetBool(AsBool(NeedsUpgrade(installed, call.Ansi(1))));
    return S_OK;
}

HRESULT CVerup::IsVerupExe(CDispatchCall& call)
{
    // The argument order is reversed from IsVerup: the result is true when strOldVersion is older
    // than the program file's version.
    call.SetBool(AsBool(NeedsUpgrade(call.Ansi(1), FileVersionString(call.Ansi(0)))));
    return S_OK;
}

HRESULT CVerup::AddVerup(CDispatchCall& call)
{
    m_pending.AddComponent(call.Ansi(0), call.Ansi(1), call.Ansi(2));
    call.SetBool(1);
    return S_OK;
}

HRESULT CVerup::AddVerupExe(CDispatchCall& call)
{
    m_pending.AddProgram(call.Ansi(0), call.Ansi(1), call.Ansi(2));
    call.SetBool(1);
    return S_OK;
}

HRESULT CVerup::GetVerupXML(CDispatchCall& call)
{
    m_lastError.clear();
    // The pending list decides installs and upgrades through CanCreate, which creates each listed
    // component once.
    call.SetAnsi(m_pending.EntryLines(&CVerup::CanCreate));
    return S_OK;
}

HRESULT CVerup::GetCOMPath(CDispatchCall& call)
{
    call.SetAnsi(ProgIdToServerPath(call.Ansi(0)));
    return S_OK;
}

HRESULT CVerup::IsInstallCOM(CDispatchCall& call)
{
    call.SetBool(AsBool(CanCreate(call.Ansi(0))));
    return S_OK;
}

HRESULT CVerup::GetCOMVersion(CDispatchCall& call)
{
    call.SetAnsi(FileVersionString(ProgIdToServerPath(call.Ansi(0))));
    return S_OK;
}

HRESULT CVerup::GetEXEVersion(CDispatchCall& call)
{
    call.SetAnsi(FileVersionString(call.Ansi(0)));
    return S_OK;
}

HRESULT CVerup::GetVerupXMLEx(CDispatchCall& call)
{
    m_lastError.clear();
    std::string description = call.Ansi(0);
    // A refused description returns empty, with Trusted's reason. A description made from no
    // fetched text passes on to filtering untouched.
    if (!Trusted(description)) {
        call.SetAnsi("");
        return S_OK;
    }
    if (!m_plan.FilterPlan(description, m_lastError)) {
        // Any reason FilterPlan left, such as a bad root or an updater failure, is replaced by
        // this one.
        m_lastError = message::NoNeedToUpgrade;
        description.clear();
    }
    call.SetAnsi(description);
    return S_OK;
}

HRESULT CVerup::Verup(CDispatchCall& call)
{
    call.SetBool(0);
    return S_OK;
}

HRESULT CVerup::GetCOMPathFromClsID(CDispatchCall& call)
{
    call.SetAnsi(ClassIdToServerPath(call.Ansi(0)));
    return S_OK;
}

HRESULT CVerup::RemoveAll(CDispatchCall&)
{
    m_pending.RemoveAll();
    return S_OK;
}

HRESULT CVerup::UpdateSoft(CDispatchCall& call)
{
    call.SetBool(AsBool(UpdateSoft(call.Ansi(0))));
    return S_OK;
}

bool CVerup::Trusted(const std::string& description)
{
    const std::optional<FetchOutcome> state = m_siteTexts.StateOf(description);
    // No remembered source means the caller wrote the description itself, and it is allowed.
    const char* refusal = state ? Refusal(*state) : nullptr;
    if (refusal)
        m_lastError = refusal;
    return !refusal;
}

bool CVerup::UpdateSoft(const std::string& xml)
{
    m_lastError.clear();
    if (xml.empty()) {
        m_lastError = message::DescriptionEmpty;
        return false;
    }
    std::string description = xml;
    if (IsHttpAddress(xml, HttpPrefixLength)) {
        int code = 0;
        std::string errorText;
        description.clear();
        // The untrimmed text is fetched, while the trimmed address names the site for the
        // signature check.
        if (!CVelInternet().FetchText(xml, description, code, errorText)) {
            m_lastError = message::FetchDescriptionFailed;
            return false;
        }
        // An empty body skips the check and is refused below as an empty description.
        if (!description.empty()) {
            if (const char* refusal = Refusal(CheckDescription(TrimBlanks(xml), description))) {
                m_lastError = refusal;
                return false;
            }
        }
    } else if (!Trusted(description)) {
        return false;
    }
    if (description.empty()) {
        m_lastError = message::DescriptionEmpty;
        return false;
    }
    // Filtering has already made sure of the updater; a reason it left means
    // the updater could not be had, and asking the site again would not help.
    if (!m_plan.FilterPlan(description, m_lastError) || !m_lastError.empty())
        return false;
    return CHandOff::Instance().Start(description, CUpgradePlan::UpdaterPath(), m_lastError);
}

HRESULT CVerup::AddVerupEx(CDispatchCall& call)
{
    call.SetBool(0);
    return S_OK;
}

HRESULT CVerup::GetLastError(CDispatchCall& call)
{
    call.SetAnsi(m_lastError);
    return S_OK;
}

HRESULT CVerup::HttpGetText(CDispatchCall& call)
{
    m_lastError.clear();
    const std::string url = call.Ansi(0);
    std::string text;
    if (IsHttpAddress(url, HttpPrefixLength - 1)) {
        int code = 0;
        std::string errorText;
        // Empty text is not remembered. A failed fetch returns empty text with FetchPageFailed,
        // and a non-address returns empty text with no error.
        if (!CVelInternet().FetchText(url, text, code, errorText))
            m_lastError = message::FetchPageFailed;
        else if (!text.empty())
            m_siteTexts.Remember(text, CheckDescription(TrimBlanks(url), text));
    }
    call.SetAnsi(text);
    return S_OK;
}

} // namespace mendor
