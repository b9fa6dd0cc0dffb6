#pragma once

// The row-height and column-width dialog: one size, from 0 to LargestSize.

#include "platform/ui/Dialog.h"

namespace quillon {

class CSizeDlg : public ui::CDialog {
public:
    enum class Kind { RowHeight, ColumnWidth };
    CSizeDlg(Kind kind, int size);

    int m_size;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange& exchange) override;

private:
    Kind m_kind;
};

} // namespace quillon
