#pragma once

// The grid's own dialogs, through the ui layer (so tests can answer them).

#include "platform/base/Types.h"

#include <string>

class QWidget;

namespace tessel {

class CGridDialogs {
public:
    // The file dialog for a pattern such as "*.xls" or "*.jpg;*.gif;*.*"
    // (an empty pattern shows every file); the chosen path, "" on cancel.
    static std::string SelectFile(QWidget* owner, const std::string& initial, const std::string& pattern, bool open);
    // The colour dialog; the initial colour when cancelled.
    static COLORREF ChooseColour(QWidget* owner, COLORREF initial);

    // The platform's filter text for a pattern: "*.xls" gives "*.xls|*.xls||".
    static std::string FilterFor(const std::string& pattern);
};

} // namespace tessel
