#pragma once

// One alias, field or post-form item: its name as written and its attributes.

#include "components/kaldra/AttributeTable.h"

#include <string>

namespace kaldra {

class CSetItem {
public:
    explicit CSetItem(std::string name)
        : m_name(std::move(name))
    {
    }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    AttributeTable& Attributes() { return m_attributes; }
    const AttributeTable& Attributes() const { return m_attributes; }

private:
    std::string m_name;
    AttributeTable m_attributes;
};

} // namespace kaldra
