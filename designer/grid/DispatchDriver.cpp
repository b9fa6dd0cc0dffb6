/*
 * Holds a counted reference to an automation object and sends every call through Invoke. Invoke
 * reverses the arguments into DISPPARAMS, names the value of a property put, and frees the
 * exception strings the callee fills. The typed callers and property readers convert the result
 * with VariantChangeType and answer 0, false, an empty string or null on any failure.
 */
#include "designer/grid/DispatchDriver.h"

#include "platform/automation/Bstr.h"

#include <algorithm>

CDispatchDriver::CDispatchDriver(IDispatch* object)
{
    Attach(object);
}

CDispatchDriver::~CDispatchDriver()
{
    Release();
}

CDispatchDriver::CDispatchDriver(const CDispatchDriver& other)
{
    // A copy takes its own reference to the same object.
    Attach(other.m_object);
}

CDispatchDriver& CDispatchDriver::operator=(const CDispatchDriver& other)
{
    if (this != &other)
        Attach(other.m_object);
    return *this;
}

void CDispatchDriver::Attach(IDispatch* object)
{
    // AddRef comes before Release so that attaching the object already held never drops its last
    // reference.
    if (object)
        object->AddRef();
    Release();
    m_object = object;
}

void CDispatchDriver::Release()
{
    if (m_object)
        m_object->Release();
    // Clearing the pointer makes a second Release, or the destructor after one, do nothing.
    m_object = nullptr;
}

HRESULT CDispatchDriver::Invoke(
    DISPID id, WORD kind, std::vector<automation::CVariant> arguments, VARIANT* result) const
{
    if (!m_object)
        return E_POINTER;
    // The callee takes its arguments last to first.
    std::reverse(arguments.begin(), arguments.end());
    // IDispatch::Invoke requires the single value of a property put to be named
    // DISPID_PROPERTYPUT; `named` lives until Invoke returns.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params {};
    params.rgvarg = arguments.empty() ? nullptr : arguments.data();
    params.cArgs = static_cast<UINT>(arguments.size());
    if (kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    EXCEPINFO exception {};
    UINT argumentError = 0;
    HRESULT code
        = m_object->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, kind, &params, result, &exception, &argumentError);
    // The callee may fill these strings; they are freed unread, and SysFreeString ignores null
    // ones.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return code;
}

void CDispatchDriver::Call(DISPID id, std::vector<automation::CVariant> arguments) const
{
    automation::CVariant result;
    Invoke(id, DISPATCH_METHOD, std::move(arguments), &result);
}

bool CDispatchDriver::CallBool(DISPID id, std::vector<automation::CVariant> arguments) const
{
    automation::CVariant result;
    // A failed call and a false result both give false.
    return SUCCEEDED(Invoke(id, DISPATCH_METHOD, std::move(arguments), &result)) && ToBool(result);
}

LONG CDispatchDriver::CallLong(DISPID id, std::vector<automation::CVariant> arguments) const
{
    automation::CVariant result;
    return SUCCEEDED(Invoke(id, DISPATCH_METHOD, std::move(arguments), &result)) ? ToLong(result) : 0;
}

double CDispatchDriver::CallDouble(DISPID id, std::vector<automation::CVariant> arguments) const
{
    automation::CVariant result;
    if (FAILED(Invoke(id, DISPATCH_METHOD, std::move(arguments), &result)))
        return 0;
    automation::CVariant number;
    // The result is converted to a double, so an integer result of 3 gives 3.0; a result that
    // cannot convert gives 0.
    if (FAILED(VariantChangeType(&number, &result, 0, VT_R8)))
        return 0;
    return number.dblVal;
}

std::string CDispatchDriver::CallString(DISPID id, std::vector<automation::CVariant> arguments) const
{
    automation::CVariant result;
    return SUCCEEDED(Invoke(id, DISPATCH_METHOD, std::move(arguments), &result)) ? ToString(result) : std::string();
}

IDispatch* CDispatchDriver::CallObject(DISPID id, std::vector<automation::CVariant> arguments) const
{
    automation::CVariant result;
    if (FAILED(Invoke(id, DISPATCH_METHOD, std::move(arguments), &result)) || result.vt != VT_DISPATCH
        || !result.pdispVal)
        return nullptr;
    // The extra reference is the caller's, as the header promises a new one.
    result.pdispVal->AddRef();
    return result.pdispVal;
}

bool CDispatchDriver::GetBool(DISPID id) const
{
    automation::CVariant result;
    return SUCCEEDED(Invoke(id, DISPATCH_PROPERTYGET, {}, &result)) && ToBool(result);
}

LONG CDispatchDriver::GetLong(DISPID id) const
{
    automation::CVariant result;
    return SUCCEEDED(Invoke(id, DISPATCH_PROPERTYGET, {}, &result)) ? ToLong(result) : 0;
}

std::string CDispatchDriver::GetString(DISPID id) const
{
    automation::CVariant result;
    return SUCCEEDED(Invoke(id, DISPATCH_PROPERTYGET, {}, &result)) ? ToString(result) : std::string();
}

void CDispatchDriver::SetBool(DISPID id, bool value) const
{
    Invoke(id, DISPATCH_PROPERTYPUT, { Bool(value) }, nullptr);
}

void CDispatchDriver::SetLong(DISPID id, LONG value) const
{
    Invoke(id, DISPATCH_PROPERTYPUT, { Long(value) }, nullptr);
}

void CDispatchDriver::SetString(DISPID id, const std::string& text) const
{
    Invoke(id, DISPATCH_PROPERTYPUT, { String(text) }, nullptr);
}

void CDispatchDriver::SetVariant(DISPID id, const VARIANT& value) const
{
    Invoke(id, DISPATCH_PROPERTYPUT, { automation::CVariant(value) }, nullptr);
}

automation::CVariant CDispatchDriver::String(const std::string& text)
{
    automation::CVariant value;
    value.vt = VT_BSTR;
    // The 8-bit text is converted into a newly allocated BSTR held by the variant.
    value.bstrVal = automation::AllocBstrFromAnsi(text);
    return value;
}

bool CDispatchDriver::ToBool(const VARIANT& value)
{
    automation::CVariant converted;
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_BOOL)))
        return false;
    // Every nonzero VARIANT_BOOL counts as true.
    return converted.boolVal != VARIANT_FALSE;
}

LONG CDispatchDriver::ToLong(const VARIANT& value)
{
    automation::CVariant converted;
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_I4)))
        return 0;
    return converted.lVal;
}

std::string CDispatchDriver::ToString(const VARIANT& value)
{
    // A BSTR is read directly; any other kind is converted first, so an integer 42 reads as "42".
    if (value.vt == VT_BSTR)
        return automation::BstrToAnsi(value.bstrVal);
    automation::CVariant converted;
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_BSTR)))
        return {};
    return automation::BstrToAnsi(converted.bstrVal);
}
