// The probe component's classes, their type descriptions and entry points.

#include "tests/support/probe/FaultyTypeInfo.h"
#include "tests/support/probe/Probe.h"

namespace probe {

namespace {

using automation::CCoclassTypeInfo;
using Fault = CFaultyTypeInfo::Call;

// Returns the dispatch description built by CProbe's method table; the Plain variant hands it out
// as is, and every other description below is built on top of it.
ITypeInfo* ProbeInterface()
{
    return CProbe::Table().TypeInfo();
}
ITypeInfo* ExtraInterface()
{
    return CProbe::ExtraTable().TypeInfo();
}

// Builds a class description with the variant's own class id, the name "Probe" and the given
// interfaces in order, each with its impl-type flags. The object is made with new and kept by the
// static that holds it.
CCoclassTypeInfo* Coclass(Variant variant, std::vector<automation::ImplementedInterface> interfaces)
{
    return new CCoclassTypeInfo(ClassId(variant), "Probe", ProbeDescription, std::move(interfaces));
}

// The description each class gives; null for the classes that give none.
ITypeInfo* DescriptionOf(Variant variant)
{
    // Each coclass and faulty wrapper is built on first request and kept in a function-local
    // static, so every object of one variant hands out the same description.
    switch (variant) {
    case Variant::Probe: {
        static auto* info = Coclass(variant, { { ExtraInterface(), 0 }, { ProbeInterface(), IMPLTYPEFLAG_FDEFAULT } });
        return info;
    }
    case Variant::Plain:
        return ProbeInterface();
    case Variant::NoTypeInfo:
    case Variant::NullTypeInfo:
        return nullptr;
    case Variant::NoDefault: {
        static auto* info = Coclass(variant, { { ExtraInterface(), 0 }, { ProbeInterface(), 0 } });
        return info;
    }
    case Variant::BrokenRef: {
        static CFaultyTypeInfo info(
            Coclass(variant, { { ProbeInterface(), IMPLTYPEFLAG_FDEFAULT } }), Fault::RefTypeInfo, 0, E_ACCESSDENIED);
        return &info;
    }
    case Variant::TakenThenBroken: {
        // The fault is at index 1. A reader that stops at the first default, IProbe at index 0,
        // succeeds, and only one that fetches the second default meets E_ACCESSDENIED.
        static CFaultyTypeInfo info(
            Coclass(
                variant, { { ProbeInterface(), IMPLTYPEFLAG_FDEFAULT }, { ExtraInterface(), IMPLTYPEFLAG_FDEFAULT } }),
            Fault::RefTypeInfo, 1, E_ACCESSDENIED);
        return &info;
    }
    case Variant::LaterDefault: {
        static auto* info = Coclass(
            variant, { { ExtraInterface(), IMPLTYPEFLAG_FDEFAULT }, { ProbeInterface(), IMPLTYPEFLAG_FDEFAULT } });
        return info;
    }
    case Variant::UnreadableFlags: {
        static CFaultyTypeInfo info(
            Coclass(variant, { { ProbeInterface(), IMPLTYPEFLAG_FDEFAULT } }), Fault::ImplTypeFlags, 0, E_FAIL);
        return &info;
    }
    case Variant::WrongKind: {
        // No call fails here (Fault::None with S_OK). Only the reported kind changes, to
        // TKIND_INTERFACE.
        static CFaultyTypeInfo info(ProbeInterface(), Fault::None, 0, S_OK, TKIND_INTERFACE);
        return &info;
    }
    case Variant::BadFunction: {
        static CFaultyTypeInfo info(ProbeInterface(), Fault::FuncDesc, 1, E_HANDLE);
        return &info;
    }
    case Variant::BadVariable: {
        static CFaultyTypeInfo info(ProbeInterface(), Fault::VarDesc, 0, E_ABORT);
        return &info;
    }
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

// The temporary AddRef keeps the object alive through QueryInterface, and the Release balances it,
// leaving only the reference that QueryInterface handed out, if any.
template <Variant V> HRESULT Create(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    auto* probe = new CProbe(V);
    probe->AddRef();
    const HRESULT hr = probe->QueryInterface(iid, object);
    probe->Release();
    return hr;
}

// Expands once per index of Classes. Index 0, for example, gives "PlinthTest.Probe.1",
// "PlinthTest.Probe", the shared description and library, and Create<Variant::Probe> as the
// factory.
template <std::size_t... I> std::vector<automation::ComponentClass> ClassList(std::index_sequence<I...>)
{
    return { automation::ComponentClass { ClassId(Classes[I].variant), std::string(Classes[I].progId) + ".1",
        Classes[I].progId, ProbeDescription, LIBID_Probe, &Create<Classes[I].variant> }... };
}

automation::CComponentModule& Module()
{
    static automation::CComponentModule module(ClassList(std::make_index_sequence<Classes.size()>()),
        automation::TypeLibrary { LIBID_Probe, "PROBELib", "Probe 1.0 Type Library", 1, 0,
            { { IID_IProbe, "IProbe" }, { IID_IProbeExtra, "IProbeExtra" } } });
    return module;
}

} // namespace

// Clears the out pointer before any check, so every failure leaves it null. NullTypeInfo gets S_OK
// with null because DescriptionOf gives none, while NoTypeInfo stops earlier with E_NOTIMPL.
HRESULT CProbe::GetTypeInfo(UINT index, LCID, ITypeInfo** typeInfo)
{
    if (!typeInfo)
        return E_POINTER;
    *typeInfo = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    if (m_variant == Variant::NoTypeInfo)
        return E_NOTIMPL;
    *typeInfo = DescriptionOf(m_variant);
    // AddRef because the caller owns the returned reference.
    if (*typeInfo)
        (*typeInfo)->AddRef();
    return S_OK;
}

} // namespace probe

PLINTH_COMPONENT_EXPORTS(probe::Module())
