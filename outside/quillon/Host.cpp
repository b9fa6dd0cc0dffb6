/*
 * CHost keeps one reference to the host's IDispatch, obtained through DispatchOf, and uses it for
 * late-bound calls. Call looks up the member's DISPID by name, then invokes it as a method with
 * its arguments turned into UTF-16 variants. MemberNamesOf reads an object's type description,
 * moving from a class to its default interface, and collects the names of its functions and
 * variables, sorted and unique. MemberNamesOfProgId creates a component only to read its names,
 * then releases it and ends its use of the component library.
 */
#include "outside/quillon/Host.h"

#include "platform/automation/ComponentLibrary.h"
#include "platform/automation/TypeInfo.h"
#include "platform/base/CodePage.h"

#include <algorithm>

namespace quillon {

namespace {

// Accepts VT_DISPATCH, VT_UNKNOWN, or a by-reference variant that points to one of these, followed
// recursively; any other type gives null. The pointer returned carries the reference from
// QueryInterface, and the caller owns it.
IDispatch* DispatchOf(const VARIANT& value)
{
    IUnknown* unknown = nullptr;
    if (value.vt == VT_DISPATCH)
        unknown = value.pdispVal;
    else if (value.vt == VT_UNKNOWN)
        unknown = value.punkVal;
    else if (value.vt == (VT_VARIANT | VT_BYREF) && value.pvarVal)
        return DispatchOf(*value.pvarVal);
    // A dispatch or unknown variant that holds a null pointer also gives null.
    if (!unknown)
        return nullptr;
    void* dispatch = nullptr;
    if (unknown->QueryInterface(IID_IDispatch, &dispatch) != S_OK)
        return nullptr;
    return static_cast<IDispatch*>(dispatch);
}

// The interface a description stands for: itself, or a class's default interface.
ITypeInfo* DescribedInterface(ITypeInfo* info)
{
    // Copies the kind and the interface count, then releases the attribute block before using
    // them.
    TYPEATTR* attributes = nullptr;
    if (info->GetTypeAttr(&attributes) != S_OK || !attributes)
        return nullptr;
    const TYPEKIND kind = attributes->typekind;
    const WORD interfaces = attributes->cImplTypes;
    info->ReleaseTypeAttr(attributes);
    // A description that is not a class is its own interface. It gets an extra reference, so the
    // caller releases exactly one reference whatever the kind.
    if (kind != TKIND_COCLASS) {
        info->AddRef();
        return info;
    }
    // The first implemented interface flagged as default wins, and GetRefTypeInfo hands it over
    // with a reference. A class with no default interface gives null.
    for (UINT index = 0; index < interfaces; ++index) {
        INT flags = 0;
        HREFTYPE reference = 0;
        ITypeInfo* described = nullptr;
        if (info->GetImplTypeFlags(index, &flags) == S_OK && (flags & IMPLTYPEFLAG_FDEFAULT)
            && info->GetRefTypeOfImplType(index, &reference) == S_OK
            && info->GetRefTypeInfo(reference, &described) == S_OK && described)
            return described;
    }
    return nullptr;
}

void AddName(ITypeInfo* info, MEMBERID member, std::vector<std::string>& names)
{
    BSTR name = nullptr;
    UINT count = 0;
    // Asks for one name slot only, so it gets the member's own name and not its parameter names.
    // The BSTR is freed once it has been converted to 8-bit text.
    if (info->GetNames(member, &name, 1, &count) == S_OK && count == 1) {
        names.push_back(automation::BstrToAnsi(name));
        SysFreeString(name);
    }
}

} // namespace

CHost::~CHost()
{
    if (m_dispatch)
        m_dispatch->Release();
}

// The new reference is taken before the old one is released, so setting the same host again cannot
// drop its last reference in between.
void CHost::Set(const VARIANT& value)
{
    IDispatch* dispatch = DispatchOf(value);
    if (m_dispatch)
        m_dispatch->Release();
    m_dispatch = dispatch;
}

std::optional<automation::CVariant> CHost::Call(const char16_t* name, const std::vector<std::string>& arguments) const
{
    if (!m_dispatch)
        return std::nullopt;
    DISPID id = 0;
    // GetIDsOfNames takes a non-const array, hence the cast.
    LPOLESTR names[] = { const_cast<LPOLESTR>(reinterpret_cast<LPCOLESTR>(name)) };
    if (m_dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id) != S_OK)
        return std::nullopt;
    // Arguments travel last first.
    std::vector<automation::CVariant> values;
    // Example: the arguments {a, b} become the values [b, a].
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument)
        values.emplace_back(base::AnsiToUtf16(*argument));
    // DISPPARAMS needs one contiguous array of VARIANTARG, kept in the same reversed order.
    std::vector<VARIANTARG> raw(values.begin(), values.end());
    DISPPARAMS params;
    params.rgvarg = raw.data();
    params.cArgs = static_cast<UINT>(raw.size());
    automation::CVariant result;
    EXCEPINFO exception {};
    UINT argumentError = 0;
    const HRESULT hr
        = m_dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, &exception, &argumentError);
    // The exception strings are freed whether or not the call failed; SysFreeString accepts null.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    // Any result other than S_OK, including other success codes, gives nothing.
    if (hr != S_OK)
        return std::nullopt;
    return result;
}

std::vector<std::string> CHost::MemberNames() const
{
    return m_dispatch ? MemberNamesOf(m_dispatch) : std::vector<std::string>();
}

std::vector<std::string> MemberNamesOf(IDispatch* object)
{
    std::vector<std::string> names;
    ITypeInfo* info = nullptr;
    // An object that has no type information gives an empty list.
    if (object->GetTypeInfo(0, 0, &info) != S_OK || !info)
        return names;
    ITypeInfo* described = DescribedInterface(info);
    // The first description is released once DescribedInterface holds its own reference to the
    // interface.
    info->Release();
    if (!described)
        return names;
    TYPEATTR* attributes = nullptr;
    if (described->GetTypeAttr(&attributes) == S_OK && attributes) {
        // A property's get and put functions share one member id and so give the same name twice.
        // For this reason the list is sorted and made unique at the end.
        for (UINT index = 0; index < attributes->cFuncs; ++index) {
            FUNCDESC* function = nullptr;
            if (described->GetFuncDesc(index, &function) == S_OK && function) {
                AddName(described, function->memid, names);
                described->ReleaseFuncDesc(function);
            }
        }
        for (UINT index = 0; index < attributes->cVars; ++index) {
            VARDESC* variable = nullptr;
            if (described->GetVarDesc(index, &variable) == S_OK && variable) {
                AddName(described, variable->memid, names);
                described->ReleaseVarDesc(variable);
            }
        }
        described->ReleaseTypeAttr(attributes);
    }
    described->Release();
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::optional<std::vector<std::string>> MemberNamesOfProgId(const std::string& progId)
{
    // This component's own copy of the component library serves the call.
    CoInitialize(nullptr);
    // Stays empty unless both the ProgID lookup and the creation succeed; CLSCTX_ALL lets any kind
    // of server supply the object.
    std::optional<std::vector<std::string>> names;
    const std::u16string wide = base::AnsiToUtf16(progId);
    CLSID clsid {};
    void* object = nullptr;
    if (CLSIDFromProgID(reinterpret_cast<LPCOLESTR>(wide.c_str()), &clsid) == S_OK
        && CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, &object) == S_OK && object) {
        auto* dispatch = static_cast<IDispatch*>(object);
        names = MemberNamesOf(dispatch);
        dispatch->Release();
    }
    // Comes after the object's release, so the object is gone before this use of the library ends;
    // it balances the CoInitialize above on every path.
    CoUninitialize();
    return names;
}

} // namespace quillon
