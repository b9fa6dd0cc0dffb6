/*
 * Turns a collection into one line so that two models compare as strings. Sets appear in order,
 * separated by " | ", each with its attributes in brackets and its items, with theirs, in
 * parentheses.
 */
#pragma once

// A collection as one line of text, for comparing models in tests:
// "Set[attr=value,...]{item(attr=value,...) ...} | ...".

#include "components/kaldra/SetCollection.h"

#include <string>

namespace kaldratest {

inline std::string Pairs(const kaldra::AttributeTable& table)
{
    std::string text;
    for (const auto& [name, value] : table.Pairs())
        text += (text.empty() ? "" : ",") + name + "=" + value;
    return text;
}

inline std::string Describe(const kaldra::CSetCollection& collection)
{
    std::string text;
    for (const kaldra::CNamedSet* set : collection.Sets()) {
        if (!text.empty())
            text += " | ";
        text += set->GetName() + "[" + Pairs(set->Attributes()) + "]{";
        bool first = true;
        for (const kaldra::CSetItem* item : set->Items()) {
            text += (first ? "" : " ") + item->GetName() + "(" + Pairs(item->Attributes()) + ")";
            first = false;
        }
        text += "}";
    }
    return text;
}

} // namespace kaldratest
