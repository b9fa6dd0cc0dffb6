#pragma once

// The report's binding definitions as the setup component sees them. The
// report keeps all of them (alias sets, datasets, post forms) in one XML
// text; each setup edits one kind. The grid hands the setup the definitions
// of that kind only and takes the setup's answer as the new, complete list
// of that kind: a set the user removed in the setup is removed from the
// report, the other kinds stay as they are. The answer's marker elements
// (Type='Delete', Type='DeleteAll') carry nothing and are left out. A
// dataset's display options, which the setup answers packed into one Style
// attribute, are kept and handed back as attributes of their own.

#include "outside/tessel/model/BindingKind.h"

#include <string>

namespace tessel {

class CBindingSetup {
public:
    // The definitions of one kind as an <Orlan> text for the setup; "" when
    // the report has none (the setup then starts from the grid's selection).
    static std::string Definitions(const std::string& bindings, BindingKind kind);

    // The report's definitions after the setup answered `answer`. False with
    // the reason when the answer is not a definitions text; an empty answer
    // is a cancel and gives the definitions unchanged.
    static bool Apply(const std::string& bindings, BindingKind kind, const std::string& answer, std::string& result,
        std::string& error);
};

} // namespace tessel
