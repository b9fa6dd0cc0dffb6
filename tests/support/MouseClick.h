#pragma once

// Clicking a widget as the user does, without a display. Header-only: the
// test programs that include it already link Qt Widgets.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace test {

// A press and release of the left button at `point` of `target`.
inline void LeftClick(QWidget* target, QPointF point)
{
    QMouseEvent press(
        QEvent::MouseButtonPress, point, target->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, point, target->mapToGlobal(point), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace test
