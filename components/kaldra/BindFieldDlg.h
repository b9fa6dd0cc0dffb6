#pragma once

// Binds an alias to a field of the data dictionary: a drop-down of tables
// and a read-only list of the chosen table's fields. OK (or a double-click
// on a field) marks the chosen field with BindTable and BindField and gives
// "table->field" as the result text.

#include "components/kaldra/EditList.h"
#include "components/kaldra/SetCollection.h"
#include "platform/ui/Dialog.h"

#include <memory>
#include <string>

namespace ui {
class CComboBox;
}

namespace kaldra {

class CBindFieldDlg : public ui::CDialog {
public:
    static constexpr WORD TablesId = 207;
    static constexpr WORD FieldsId = 205;

    CBindFieldDlg(const CSetItem& alias, QWidget* parent = nullptr);
    ~CBindFieldDlg() override;

    const std::string& GetResultText() const { return m_result; }
    // The dictionary field chosen, after OK.
    const CSetItem* GetChosenField() const { return m_chosen; }
    CEditList& List() { return *m_list; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillFields();

    const CSetItem& m_alias;
    CSetCollection m_dictionary;
    std::unique_ptr<CEditList> m_list;
    ui::CComboBox* m_tables;
    const CSetItem* m_chosen = nullptr;
    std::string m_result;
};

} // namespace kaldra
