#pragma once

// Resource numbers of the designer: menus, tool-bar layouts, dialogs, strings
// and pictures.

#include "platform/base/Types.h"

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_PLINTH_FORM = 101;
constexpr UINT IDP_SOCKETS_INIT_FAILED = 104;
constexpr UINT IDR_MAINFRAME = 128; // empty-workspace menu, accelerators, main tool bar
constexpr UINT IDR_PLINTHTYPE = 129; // report menu and document string
constexpr UINT IDR_TABLEBAR = 131;
constexpr UINT IDR_FORMATBAR = 133;
constexpr UINT IDR_CHART_MENU = 139;
constexpr UINT IDB_WORKSPACE_LOGO = 139;
constexpr UINT IDR_FILE_NEW_MENU = 140;
constexpr UINT IDR_FILE_OPEN_MENU = 141;
constexpr UINT IDC_HAND_CURSOR = 142;
constexpr UINT IDD_WEB_COMMAND = 143;
constexpr UINT AFX_IDS_APP_TITLE = 57344;

constexpr WORD IDC_TESSEL = 1000;
