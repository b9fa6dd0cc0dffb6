#pragma once

// Qt's own texts (the buttons and labels of its file, print, colour and page
// setup dialogs) in the user interface's language: Qt's Chinese translation
// when the system language is Chinese, Qt's English otherwise.

namespace ui {

class CToolkitTranslations {
public:
    // Brings the installed translation in line with the system language;
    // false when Chinese is wanted but the system has no translation of Qt.
    static bool Install();
};

} // namespace ui
