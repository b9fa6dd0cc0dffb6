/*
 * Helpers that drive a palette window in tests by sending it key presses, pointer moves and left
 * clicks through the Qt event system, with points in the window's own coordinates.
 */
#pragma once

// Keys and pointer moves delivered to a palette as the user would make them.

#include "common/colour/ColorDropDown.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace colourtest {

inline void PressKey(QWidget* window, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
}

// Integer division rounds down for non-negative coordinates, so a rectangle from 0,0 to 11,5 gives
// the point 5,2.
inline QPoint Centre(const RECT& rect)
{
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

inline void MoveMouse(QWidget* window, QPoint point)
{
    QMouseEvent move(QEvent::MouseMove, point, window->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
}

inline void Click(QWidget* window, QPoint point)
{
    const QPoint global = window->mapToGlobal(point);
    // The press lists the left button as held; the release lists no buttons, since the button is
    // already up by then.
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

} // namespace colourtest
