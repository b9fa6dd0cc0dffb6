#pragma once

// What a web command window is to be: its caption, first page, place and
// size, which parts it shows, and whether it runs modally. Window features of
// a command URL ("width=320;height=240;caption=News") fill it in; the window
// reads it when it is first shown.

#include <string>

struct CommandWindowSettings {
    std::string title;
    std::string startUrl;
    int left = -1; // -1: centred on the owner
    int top = -1;
    int width = 500;
    int height = 400;
    bool resizable = false;
    bool fullscreen = false;
    bool closeable = true;
    bool toolbar = false;
    bool menubar = false;
    bool statusbar = false;
    bool modal = true;
    // A modeless window deletes itself when it is closed.
    bool selfDeleting = false;
};
