/*
 * Implements the sink's reference counting and dispatch entry points. Invoke forwards every call
 * to OnEvent and answers S_OK, so nothing a subclass does with an event reaches the control as an
 * error.
 */
#include "platform/automation/EventSink.h"

namespace automation {

HRESULT CEventSink::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CEventSink::AddRef()
{
    return ++m_references;
}

ULONG CEventSink::Release()
{
    // The count starts at one, so the creator's first Release deletes the sink; the count is read
    // into left before the deletion.
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CEventSink::GetTypeInfoCount(UINT* count)
{
    if (count)
        *count = 0;
    return S_OK;
}

HRESULT CEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return DISP_E_UNKNOWNNAME;
}

HRESULT CEventSink::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*)
{
    OnEvent(member, params);
    return S_OK;
}

} // namespace automation
