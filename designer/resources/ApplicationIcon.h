#pragma once

// The designer's icon: a sheet of report grid under a blue title band,
// drawn at any size.

#include <QIcon>
#include <QImage>

class CApplicationIcon {
public:
    static QImage Draw(int size);
    // The icon at 16, 32, 48 and 128 pixels.
    static QIcon Icon();
};
