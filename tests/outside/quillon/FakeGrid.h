#pragma once

// A stand-in for the grid the editor serves: it records the scripts and XML it
// is handed and answers with set values. Its other members exist only for
// their names.

#include "platform/automation/Component.h"

#include <string>
#include <vector>

namespace quillontest {

struct ScriptRun {
    std::string script;
    std::string language;
    std::string engine;
};

class CFakeGrid : public automation::CDispatchObject<CFakeGrid> {
public:
    static const automation::CDispatchTable<CFakeGrid>& Table();

    HRESULT ImportXML(automation::CDispatchCall& call);
    HRESULT RunScript(automation::CDispatchCall& call);
    HRESULT Nothing(automation::CDispatchCall& call);

    std::vector<std::string> m_imported;
    std::vector<ScriptRun> m_runs;
    bool m_answer = true;
};

} // namespace quillontest
