#pragma once

// Pressel.Out: the code-output component's one object. It answers IOut, a
// dual interface:
//
//   id  member      arguments  result
//   1   Setup       strSetup   string pstrResult: always empty
//   3   GetDllPath  -          string strPath: the component file's full path
//   4   GetVersion  -          string strVer: "major.minor.release.build", or empty
//
// Setup shows the code-output dialog modally and returns when the user closes
// it. Every member succeeds towards the automation layer.

#include "platform/automation/Component.h"

namespace pressel {

extern const CLSID CLSID_Out;
extern const IID IID_IOut;
extern const GUID LIBID_PRESSELLib;

class COut : public automation::CDispatchObject<COut> {
public:
    static const automation::CDispatchTable<COut>& Table();

    HRESULT Setup(automation::CDispatchCall& call);
    HRESULT GetDllPath(automation::CDispatchCall& call);
    HRESULT GetVersion(automation::CDispatchCall& call);
};

} // namespace pressel
