#pragma once

// Preview with Data: fills the active report with records into a new report
// window, leaving the report itself as it was (not even marked as saved).
// The report's grid is written to a temporary copy; the data source is the
// REPORT.data file beside the report or, when there is none, one the user
// picks; the values of the source's query parameters are asked for (and
// remembered for the session). A long fill shows its progress with a Cancel
// button; a cancelled or failed fill opens no window, and a failure is told
// in one message.

#include "platform/base/Types.h"

#include <string>

class CPlinthView;

class CPreviewWithData {
public:
    // Adds the command to the view's command table.
    static void Map(CPlinthView& view);
    // Fills the view's report into a new window; false when no window opened.
    static bool Run(CPlinthView& view);
    // How long a fill runs before its progress shows (milliseconds).
    static constexpr int DefaultProgressDelay = 500;
    static void SetProgressDelay(int milliseconds);

private:
    static void ShowError(const std::string& error);
};
