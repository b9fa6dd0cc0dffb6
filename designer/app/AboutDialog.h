#pragma once

// The About box: the program's icon, its name and version, the maker's
// contact lines and an OK button.

#include "platform/ui/Dialog.h"

class CAboutDialog : public ui::CDialog {
public:
    static constexpr WORD IconControl = 0xFFFF;

    explicit CAboutDialog(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
};
