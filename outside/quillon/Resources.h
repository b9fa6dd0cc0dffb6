#pragma once

// Quillon's resources in English and Chinese: the script dialog, the size
// dialog and their texts.

#include "platform/base/Types.h"

namespace quillon {

constexpr UINT IDD_SCRIPT = 100;
constexpr UINT IDD_SIZE = 101;

// Script dialog.
constexpr WORD IDC_SCRIPT = 1001;
constexpr WORD IDC_TRIAL_RUN = 1002;
constexpr WORD IDC_RUN_STATE = 1003;
// Size dialog.
constexpr WORD IDC_SIZE_LABEL = 1011;
constexpr WORD IDC_SIZE = 1012;

constexpr UINT IDS_ROW_HEIGHT_CAPTION = 200;
constexpr UINT IDS_ROW_HEIGHT_LABEL = 201;
constexpr UINT IDS_COL_WIDTH_CAPTION = 202;
constexpr UINT IDS_COL_WIDTH_LABEL = 203;
constexpr UINT IDS_TRIAL_RAN = 204;
constexpr UINT IDS_TRIAL_FAILED = 205;
constexpr UINT IDS_NO_HOST = 206;
constexpr UINT IDS_XML_FILTER = 207;
constexpr UINT IDS_XML_UNREADABLE = 208;

// The largest size the size dialog takes: sizes travel as 16-bit numbers.
constexpr int LargestSize = 32767;

// Adds the resources to this component's table (once).
void RegisterResources();

} // namespace quillon
