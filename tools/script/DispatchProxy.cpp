/*
 * Carries script calls on wrapped objects into IDispatch::Invoke. call, get and put convert their
 * JavaScript values through the bridge, and Invoke then finds the object by its handle, builds the
 * parameters and converts the result back. callByName first resolves a name to a member id and
 * then goes through call. Each failure is thrown in the engine through the bridge, and no result
 * reaches the script.
 */
#include "tools/script/DispatchProxy.h"

#include "tools/script/DispatchBridge.h"

#include <vector>

CDispatchProxy::CDispatchProxy(CDispatchBridge& bridge)
    : m_bridge(bridge)
{
}

QJSValue CDispatchProxy::call(int handle, int id, int kind, const QString& name, const QJSValue& arguments)
{
    const int count = arguments.property(QStringLiteral("length")).toInt();
    // The platform takes arguments last to first.
    std::vector<automation::CVariant> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // With three arguments, argument 0 lands in values[2] and argument 2 in values[0].
        const HRESULT hr = m_bridge.ToVariant(arguments.property(static_cast<quint32>(i)), values[count - 1 - i]);
        if (FAILED(hr)) {
            m_bridge.ThrowFailure(name, hr, nullptr);
            // The first value without a variant form ends the call before any member is invoked.
            return {};
        }
    }
    return Invoke(handle, id, kind, name, values);
}

QJSValue CDispatchProxy::get(int handle, int id, const QString& name)
{
    std::vector<automation::CVariant> none;
    return Invoke(handle, id, DISPATCH_PROPERTYGET, name, none);
}

void CDispatchProxy::put(int handle, int id, int kind, const QString& name, const QJSValue& value)
{
    std::vector<automation::CVariant> values(1);
    const HRESULT hr = m_bridge.ToVariant(value, values[0]);
    if (FAILED(hr)) {
        m_bridge.ThrowFailure(name, hr, nullptr);
        return;
    }
    Invoke(handle, id, kind, name, values);
}

QJSValue CDispatchProxy::Invoke(
    int handle, int id, int kind, const QString& name, std::vector<automation::CVariant>& arguments)
{
    IDispatch* object = m_bridge.ObjectOf(handle);
    if (!object) {
        m_bridge.ThrowFailure(name, E_POINTER, nullptr);
        return {};
    }
    // The vector is handed to the platform as its VARIANT array, which holds only while the two
    // sizes match.
    static_assert(sizeof(automation::CVariant) == sizeof(VARIANT));
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params;
    params.cArgs = static_cast<UINT>(arguments.size());
    params.rgvarg = arguments.empty() ? nullptr : arguments.data();
    params.cNamedArgs = 0;
    params.rgdispidNamedArgs = nullptr;
    // A property write must name its single argument DISPID_PROPERTYPUT; the local put lives until
    // Invoke returns.
    if (kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &put;
    }
    automation::CVariant result;
    EXCEPINFO exception {};
    UINT argumentError = 0;
    const HRESULT hr = object->Invoke(
        id, IID_NULL, LOCALE_SYSTEM_DEFAULT, static_cast<WORD>(kind), &params, &result, &exception, &argumentError);
    if (FAILED(hr)) {
        // Clearing the fill-in pointer before calling it makes the description complete before the
        // message is built from it.
        if (hr == DISP_E_EXCEPTION && exception.pfnDeferredFillIn) {
            const DeferredFillIn fillIn = exception.pfnDeferredFillIn;
            exception.pfnDeferredFillIn = nullptr;
            fillIn(&exception);
        }
        m_bridge.ThrowFailure(name, hr, &exception);
        // The exception strings belong to the caller after a failed call, so they are freed once
        // ThrowFailure has used them.
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
        return {};
    }
    return m_bridge.ToScript(result);
}

QJSValue CDispatchProxy::callByName(int handle, const QString& name, int kind, const QJSValue& arguments)
{
    IDispatch* object = m_bridge.ObjectOf(handle);
    if (!object) {
        m_bridge.ThrowFailure(name, E_POINTER, nullptr);
        return {};
    }
    // The name's own UTF-16 buffer is passed as it is and stays valid while name lives.
    LPOLESTR names[] = { const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(name.utf16())) };
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
    if (FAILED(hr)) {
        m_bridge.ThrowFailure(name, hr, nullptr);
        return {};
    }
    // The resolved id goes through call, so arguments convert and failures report just as for a
    // described member.
    return call(handle, id, kind, name, arguments);
}
