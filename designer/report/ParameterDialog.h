#pragma once

// Asks for the values of a fill's query parameters: one labelled field per
// name, in the order given, each starting with the value last used for it.

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"

#include <map>
#include <string>
#include <vector>

class CParameterDialog : public ui::CDialog {
public:
    // The first value field; the n-th parameter's field is FirstField + n.
    static constexpr WORD FirstField = 1200;

    CParameterDialog(const std::vector<std::string>& names, const std::map<std::string, std::string>& values,
        QWidget* parent = nullptr);
    static ui::DialogTemplate Template(const std::vector<std::string>& names, bool chinese);

    // After OK: every name with the value given (empty when left empty), no other.
    const std::map<std::string, std::string>& Values() const { return m_values; }

protected:
    void DoDataExchange(ui::CDataExchange& exchange) override;

private:
    std::vector<std::string> m_names;
    std::map<std::string, std::string> m_values;
};
