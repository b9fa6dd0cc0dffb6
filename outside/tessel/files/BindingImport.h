#pragma once

// Merges binding definitions into a report's own (CReport::Bindings): alias
// sets, datasets and post forms in the form the setup component reads and
// writes.
//
//     <Orlan>
//       <AliasSet Name='AliasSet1' Type='Delete' />
//       <AliasSet Name='Totals' Type='Set'>
//         <Alias Name='Total' Row='3' Col='2' BindTable='Orders' BindField='Sum' />
//       </AliasSet>
//       <Kaldra Type='DeleteAll' />
//       <Kaldra Name='Kaldra1' Type='Add' RowDataType='Nomal' StartRow='2' EndRow='9'>
//         <Field Name='Field1' Row='' Col='1' BindTable='Orders' BindField='Id' />
//       </Kaldra>
//       <XForms Type='DeleteAll' />
//       <XForms Name='xForm1' Type='Add' Action='/post' Method='post' Content='form/xml'>
//         <Alias Name='Total' ServerName='TOTAL_SUM' />
//         <AliasSet Name='Totals' />
//       </XForms>
//     </Orlan>
//
// Three kinds of definition: AliasSet (items Alias), Kaldra, a dataset (items
// Field), and XForms, also written XForm or Form, a post form (items Alias,
// AliasSet, Kaldra). Names of tags and attributes are read in any letter
// case; definitions of one kind are told apart by Name, in any letter case.
// The elements act in order:
//
// - Type='Set' or 'Add' (or no Type) puts the definition: it replaces one of
//   the same kind and name, in its place, or is added after the others.
// - Type='Delete' or 'DeleteAll' removes every definition of its kind,
//   whatever its Name: the setup component writes one of them before all the
//   definitions it keeps, so what it returns replaces what was there.
//
// Stored, a definition keeps its attributes but Type, and its items with
// their attributes; values are written escaped.
//
// Refused, with the reason, changing nothing: an unknown Type, a definition
// to put without a Name, an item of another kind or without a Name, a Row,
// Col, StartRow or EndRow that is not a row or column number (an empty one is
// allowed), or a text that is not an import at all. The report's own
// definitions are read the same way but leniently, since they were stored
// before: there an unknown Type puts and items are taken as they are.

#include "outside/tessel/files/FileResult.h"

#include <string>
#include <string_view>

namespace tessel {

class CReport;

class CBindingImport {
public:
    // `merged` gets `current` with the import's definitions applied; it is
    // `current` itself when the import holds none.
    static FileResult Merge(std::string_view current, std::string_view xml, std::string& merged);
    // Merges into the report's definitions.
    static FileResult Apply(std::string_view xml, CReport& report);
};

} // namespace tessel
