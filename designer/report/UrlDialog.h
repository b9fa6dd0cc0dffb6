#pragma once

// The hyperlink dialog of a cell: its address and tool tip, and how a page
// hosting the grid opens the link (target frame, a modal window, window
// features, position and size, a script run before). Only the address is
// stored by the designer; the rest is collected for pages that use it.

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"

#include <string>

class CUrlDialog : public ui::CDialog {
public:
    static constexpr UINT TemplateId = 146;
    enum Control : WORD {
        IDC_URL = 1116,
        IDC_TIP = 1117,
        IDC_TARGET = 1118,
        IDC_MODAL = 1119,
        IDC_UNDERLINE = 1096,
        IDC_FONT_COLOR = 1097,
        IDC_TOOLBAR = 1124,
        IDC_STATUS = 1125,
        IDC_LOCATION = 1100,
        IDC_RESIZABLE = 1101,
        IDC_SCROLLBARS = 1102,
        IDC_MENUBAR = 1103,
        IDC_TOP = 1126,
        IDC_LEFT = 1122,
        IDC_HEIGHT = 1121,
        IDC_WIDTH = 1123,
        IDC_SCRIPT = 1129,
        IDC_SCRIPT_FLAG = 1127,
        IDC_SCRIPT_NOTE = 1128,
    };
    // The address the dialog starts with for a cell without one; left as it
    // is, it stores no address.
    static constexpr const char* EmptyLink = "http://";

    explicit CUrlDialog(QWidget* parent = nullptr);
    static ui::DialogTemplate Template(bool chinese);

    // The settings for a cell that already has an address: the same frame
    // list entry, every window feature and the script flag on, no modal
    // window, position and size 0.
    void PresetForLink();

    std::string m_url;
    std::string m_tip;
    int m_target = -1; // index into the frame list
    int m_modal = 0;
    int m_toolbar = 0;
    int m_status = 0;
    int m_location = 0;
    int m_resizable = 0;
    int m_scrollbars = 0;
    int m_menubar = 0;
    int m_top = 0;
    int m_left = 0;
    int m_height = 0;
    int m_width = 0;
    std::string m_script;
    int m_scriptFlag = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange& exchange) override;
    void OnOK() override;

private:
    // The modal box only means something for a new window.
    void ShowModalBoxForTarget();
};
