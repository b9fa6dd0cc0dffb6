#pragma once

// Drives the editors as a user does: each modal window that opens (editor,
// nested dialog, message box) is handed to the next step of a script; cells
// are clicked, double-clicked and typed into through real mouse and key events.

#include "components/kaldra/EditList.h"
#include "platform/ui/ControlAccess.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/Text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kaldratest {

// The steps for the modal windows in the order they open. Message boxes are
// noted; a box without a step of its own is answered with its first button.
class ModalScript {
public:
    using Step = std::function<void(ui::CModalWindow& window)>;

    ModalScript()
        : m_hook([this](ui::CModalWindow& window) { Handle(window); })
    {
    }
    void Then(Step step) { m_steps.push_back(std::move(step)); }
    // A step for the window that opens next, before those already planned.
    void First(Step step) { m_steps.push_front(std::move(step)); }
    // A message box answered with the button.
    void ThenAnswer(int button)
    {
        Then([button](ui::CModalWindow& window) { window.Press(button); });
    }

    std::vector<std::string> boxTexts;
    std::vector<std::string> boxCaptions;

private:
    void Handle(ui::CModalWindow& window)
    {
        if (window.IsMessageBox()) {
            boxTexts.push_back(window.Text());
            boxCaptions.push_back(window.Caption());
        }
        if (m_steps.empty()) {
            ADD_FAILURE() << "no step for a modal window: " << window.Caption() << " " << window.Text();
            window.Press(window.IsMessageBox() ? IDOK : IDCANCEL);
            return;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(window);
    }

    std::deque<Step> m_steps;
    ui::CTestHook m_hook;
};

inline QPoint CellPoint(ui::CListView* list, int row, int column, int fromRight = -1)
{
    const QRect cell = list->visualRect(list->model()->index(row, column));
    return fromRight < 0 ? cell.center() : QPoint(cell.right() - fromRight, cell.center().y());
}

inline void SendMouse(QWidget* target, QEvent::Type type, QPoint point, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, point, target->mapToGlobal(point), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// A click on the cell (fromRight: that many pixels left of its right edge).
inline void ClickCell(kaldra::CEditList& list, int row, int column, int fromRight = -1)
{
    QWidget* viewport = list.List()->viewport();
    const QPoint point = CellPoint(list.List(), row, column, fromRight);
    SendMouse(viewport, QEvent::MouseButtonPress, point, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, point, Qt::NoButton);
}

inline void DoubleClickCell(kaldra::CEditList& list, int row, int column)
{
    ClickCell(list, row, column);
    QWidget* viewport = list.List()->viewport();
    const QPoint point = CellPoint(list.List(), row, column);
    SendMouse(viewport, QEvent::MouseButtonDblClick, point, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, point, Qt::NoButton);
}

inline void PressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// Double-clicks the cell, types the text into the in-place editor and ends
// with the key (Return keeps, Escape abandons).
inline void TypeIntoCell(
    kaldra::CEditList& list, int row, int column, const std::string& text, int key = Qt::Key_Return)
{
    DoubleClickCell(list, row, column);
    QLineEdit* editor = list.GetTextEditor();
    ASSERT_NE(editor, nullptr) << "no editor on " << row << "," << column;
    editor->setText(ui::ToQString(text));
    PressKey(editor, key);
}

// Picks an entry as the user does, so the dialog hears of it.
inline void ChooseEntry(QComboBox& combo, int index)
{
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

inline void Press(QWidget* button)
{
    ASSERT_NE(button, nullptr);
    ui::PressControl(button);
}

} // namespace kaldratest
