#pragma once

// Kaldra.Setup: the data-binding component's one object. It answers ISetup,
// a dual interface whose members are called by name:
//
//   id  member          arguments     result
//   1   SetupAlias      strSetup      pstrResult   the alias set editor
//   3   GetVersion      -             strVer       "1.0.0.2", "" without a version record
//   4   GetDllPath      -             strPath      the component file's full path
//   5   SetParentHwnd   hWndParent    -            the grid window the editors talk to
//   6   SetupKaldra     strSetup      pstrResult   the dataset editor
//   7   SetupXForm      strSetup      pstrResult   the post-form editor
//
// A setup member shows its editor modally and answers the edited XML after
// OK, or the input unchanged after Cancel. Every member succeeds towards the
// automation layer.

#include "platform/automation/Component.h"
#include "platform/ui/WindowMessages.h"

#include <functional>
#include <memory>
#include <string>

namespace kaldra {

class CSetEditorDlg;

extern const CLSID CLSID_Setup;
extern const IID IID_ISetup;
extern const GUID LIBID_KALDRALib;

class CSetup : public automation::CDispatchObject<CSetup> {
public:
    static const automation::CDispatchTable<CSetup>& Table();

    HRESULT SetupAlias(automation::CDispatchCall& call);
    HRESULT GetVersion(automation::CDispatchCall& call);
    HRESULT GetDllPath(automation::CDispatchCall& call);
    HRESULT SetParentHwnd(automation::CDispatchCall& call);
    HRESULT SetupKaldra(automation::CDispatchCall& call);
    HRESULT SetupXForm(automation::CDispatchCall& call);

private:
    using EditorFactory = std::function<std::unique_ptr<CSetEditorDlg>(HWND grid, const std::string& input)>;
    // Runs the editor on the call's input and answers its result.
    HRESULT RunEditor(automation::CDispatchCall& call, const EditorFactory& make);

    HWND m_grid = 0;
};

} // namespace kaldra
