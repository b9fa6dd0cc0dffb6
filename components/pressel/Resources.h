#pragma once

// Pressel's resources: the code-output dialog and its control ids. Its texts
// are Chinese whatever the system language.

#include "platform/base/Types.h"

namespace pressel {

constexpr UINT IDD_OUT = 201;

constexpr WORD IDC_ALIAS_CODE = 201;
constexpr WORD IDC_DATASET_CODE = 202;
constexpr WORD IDC_GENERATE_HTML = 203;
constexpr WORD IDC_WEB_CODE_TYPE = 204;
constexpr WORD IDC_BIND_DEFAULT = 206;
constexpr WORD IDC_BIND_OTHER = 207;
constexpr WORD IDC_OUTPUT = 209;
constexpr WORD IDC_HTML_PATH = 210;
constexpr WORD IDC_ASP_PATH = 211;
constexpr WORD IDC_SERVER_SCRIPT_PATH = 212;

// The entries of the web code type list, in order.
constexpr const char* WebCodeTypes[] = { "ASP代码", "JSP代码", "PHP代码", "ASP.NET代码", "VB.NET代码", "C#代码" };

// Adds the dialog template to this component's resource table (once).
void RegisterResources();

} // namespace pressel
