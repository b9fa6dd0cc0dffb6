#pragma once

// Quillon.Editor: the script editor the designer creates for each script,
// row-height or column-width command. It answers IEditor, a dual interface
// called by name:
//
//   id  member        arguments             result
//   1   SetHost       host (any object)     -        keeps the host's IDispatch
//   2   AddProgID     progId                bool     its members join the completion
//   3   Edit          script                string   the edited script (CR LF line ends kept
//                                                    when the script had them); unchanged on cancel
//   4   GetRowHeight  rowHeight, colWidth   long     the new row height; -1 on cancel
//   5   GetColWidth   rowHeight, colWidth   long     the new column width; -1 on cancel
//   6   ImportXML     text                  bool     the host's ImportXML of the text, or
//                                                    of a chosen file when the text is empty
//
// Every member succeeds towards the automation layer. A program that cannot
// show windows gets the cancel answers.

#include "outside/quillon/Host.h"
#include "platform/automation/Component.h"

#include <string>
#include <vector>

namespace quillon {

extern const CLSID CLSID_Editor;
extern const IID IID_IEditor;
extern const GUID LIBID_QUILLONLib;

class CEditor : public automation::CDispatchObject<CEditor> {
public:
    static const automation::CDispatchTable<CEditor>& Table();

    HRESULT SetHost(automation::CDispatchCall& call);
    HRESULT AddProgID(automation::CDispatchCall& call);
    HRESULT Edit(automation::CDispatchCall& call);
    HRESULT GetRowHeight(automation::CDispatchCall& call);
    HRESULT GetColWidth(automation::CDispatchCall& call);
    HRESULT ImportXML(automation::CDispatchCall& call);

private:
    std::vector<std::string> Completions() const;
    // The chosen XML file's text; nothing when none was chosen or it cannot be read.
    static std::optional<std::string> ChooseXmlText();

    CHost m_host;
    std::vector<std::string> m_progIdNames;
};

} // namespace quillon
