#pragma once

// The base of an event sink: the dispatch object a container hands a control
// so that the control can fire events into it. It has no type description;
// the control calls Invoke with the event's dispatch id and arguments, and
// the sink answers S_OK whatever it does with them. It answers IUnknown and
// IDispatch and counts its references, deleting itself at the last release.

#include "platform/automation/Dispatch.h"

#include <atomic>

namespace automation {

class CEventSink : public IDispatch {
public:
    CEventSink() = default;
    CEventSink(const CEventSink&) = delete;
    CEventSink& operator=(const CEventSink&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

protected:
    virtual ~CEventSink() = default;

    // One event from the control, with its arguments (which may be null).
    virtual void OnEvent(DISPID event, DISPPARAMS* params) = 0;

private:
    std::atomic<ULONG> m_references { 1 };
};

} // namespace automation
