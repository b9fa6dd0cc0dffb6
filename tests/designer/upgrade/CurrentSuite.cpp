// A component that stands in for every outside part of an up-to-date suite:
// it registers the grid, cell-property, setup, code-output and SQL-builder
// ProgIDs, each creatable, all in one file whose version is newer than any the
// designer asks for.

#include "platform/automation/ComponentExports.h"
#include "platform/automation/ComponentModule.h"
#include "platform/automation/Dispatch.h"
#include "platform/automation/ModuleLock.h"

#include <atomic>

namespace current {
namespace {

class Part final : public IDispatch {
public:
    Part() { automation::LockModule(); }
    ~Part() { automation::UnlockModule(); }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IDispatch) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override
    {
        ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    std::atomic<ULONG> m_references { 0 };
};

HRESULT CreatePart(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    auto* part = new Part();
    part->AddRef();
    HRESULT result = part->QueryInterface(iid, object);
    part->Release();
    return result;
}

automation::ComponentClass Class(unsigned char tag, const char* progId)
{
    CLSID clsid { 0x7C1D4E2A, 0x5B3F, 0x4A61, { 0x8E, 0x92, 0x3D, 0x4C, 0x5B, 0x6A, 0x70, tag } };
    return automation::ComponentClass { clsid, std::string(progId) + ".1", progId, "Current suite part", IID_NULL,
        CreatePart };
}

const automation::CComponentModule& Module()
{
    static const automation::CComponentModule module({ Class(1, "Tessel.Tessel"), Class(2, "Facet.CellProperty"),
        Class(3, "Kaldra.Setup"), Class(4, "Pressel.Out"), Class(5, "Querist.SQLEditor") });
    return module;
}

} // namespace
} // namespace current

PLINTH_COMPONENT_EXPORTS(current::Module())
