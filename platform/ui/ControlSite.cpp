/*
 * Hosts a component created by its registered name. It makes the object, keeps its control and
 * dispatch interfaces, asks the control for a widget under the given parent and hands it a sink
 * that forwards events to a callback. Clear undoes all of this and runs before each Create and on
 * destruction, so one site can be reused.
 */
#include "platform/ui/ControlSite.h"

#include "platform/automation/ComponentLibrary.h"
#include "platform/automation/Control.h"
#include "platform/automation/EventSink.h"
#include "platform/base/CodePage.h"

#include <QWidget>

namespace ui {

// The event sink the control calls; it outlives the site while the control
// still holds it, so the site cuts it loose when it goes.
class CControlSite::Sink : public automation::CEventSink {
public:
    explicit Sink(EventHandler handler)
        : m_handler(std::move(handler))
    {
    }

    void Detach() { m_handler = nullptr; }

private:
    void OnEvent(DISPID event, DISPPARAMS* params) override
    {
        if (m_handler) {
            // A copy: the handler may end the site, and with it this sink's handler.
            EventHandler handler = m_handler;
            handler(event, params);
        }
    }

    EventHandler m_handler;
};

CControlSite::CControlSite() = default;

CControlSite::~CControlSite()
{
    Clear();
}

void CControlSite::Clear()
{
    if (m_control) {
        // Advise(nullptr) comes before the release so that the control stops calling the sink
        // first.
        m_control->Advise(nullptr);
        m_control->Release();
        m_control = nullptr;
    }
    if (m_dispatch) {
        m_dispatch->Release();
        m_dispatch = nullptr;
    }
    if (m_sink) {
        // Detach comes before Release: if the control still holds the sink, its later calls find
        // no handler.
        m_sink->Detach();
        m_sink->Release();
        m_sink = nullptr;
    }
    m_widget = nullptr;
}

bool CControlSite::Create(const std::string& progId, QWidget* parent, EventHandler events)
{
    Clear();
    std::u16string name = base::AnsiToUtf16(progId);
    CLSID clsid {};
    m_result = CLSIDFromProgID(name.c_str(), &clsid);
    if (FAILED(m_result))
        return false;
    IUnknown* object = nullptr;
    m_result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object));
    if (FAILED(m_result))
        return false;
    // The created object is released once the wanted interfaces are queried, because m_control and
    // m_dispatch keep their own references. m_result keeps the code of the last step.
    m_result = object->QueryInterface(IID_IHostedControl, reinterpret_cast<void**>(&m_control));
    if (SUCCEEDED(m_result))
        object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_dispatch));
    object->Release();
    if (FAILED(m_result)) {
        m_control = nullptr;
        return false;
    }
    m_result = m_control->CreateWidget(parent, &m_widget);
    if (FAILED(m_result) || !m_widget) {
        Clear();
        return false;
    }
    // The sink is made only once a widget exists, so a failed Create leaves no sink behind.
    m_sink = new Sink(std::move(events));
    m_control->Advise(m_sink);
    return true;
}

HWND CControlSite::GetWindowHandle() const
{
    DWORD handle = 0;
    if (m_control)
        m_control->GetWindowHandle(&handle);
    return handle;
}

} // namespace ui
