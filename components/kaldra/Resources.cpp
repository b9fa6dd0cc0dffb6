/*
 * Builds the component's dialog templates in code. Each control has an ID, a kind, a caption, and
 * a position and size in dialog units. Pick takes the Chinese or English caption from one flag, so
 * one layout serves both languages. The control IDs must match the constants of the dialog classes
 * that look the controls up. HeaderIconStrip draws three icons on magenta into one PNG; the
 * magenta equals HeaderIconMask, so list headers treat those pixels as transparent.
 */
#include "components/kaldra/Resources.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace kaldra {

namespace {

using ui::ControlKind;
using ui::DialogControl;

const char* Pick(bool chinese, const char* zh, const char* en)
{
    return chinese ? zh : en;
}

} // namespace

ui::DialogTemplate AliasSetTemplate(bool chinese)
{
    ui::DialogTemplate dialog;
    dialog.caption = Pick(chinese, "别名管理", "Setup AliasSet");
    dialog.cx = 253;
    dialog.cy = 161;
    // ID 0 marks labels and group boxes that no code looks up; 1 and 2 are the Windows IDOK and
    // IDCANCEL.
    dialog.controls = {
        DialogControl { 0, ControlKind::GroupBox, "", 4, 0, 245, 139 },
        DialogControl { 0, ControlKind::Label, Pick(chinese, "别名集合:", "AliasSets:"), 10, 8, 50, 9 },
        DialogControl { 208, ControlKind::DropDownList, "", 61, 7, 127, 100 },
        DialogControl { 202, ControlKind::ListView, "", 9, 22, 236, 113 },
        DialogControl { 203, ControlKind::PushButton, Pick(chinese, "增加别名", "Add Alias"), 10, 143, 38, 14 },
        DialogControl { 204, ControlKind::PushButton, Pick(chinese, "删除别名", "Del Alias"), 51, 143, 38, 14 },
        DialogControl { 209, ControlKind::PushButton, Pick(chinese, "删除绑定", "Bind Alias"), 91, 143, 38, 14 },
        DialogControl { 1, ControlKind::DefaultButton, Pick(chinese, "确定", "OK"), 151, 143, 45, 14 },
        DialogControl { 2, ControlKind::PushButton, Pick(chinese, "退出", "CANCEL"), 199, 143, 45, 14 },
    };
    return dialog;
}

ui::DialogTemplate KaldraSetTemplate(bool chinese)
{
    ui::DialogTemplate dialog;
    dialog.caption = Pick(chinese, "Kaldra数据集管理", "Setup Kaldra");
    dialog.cx = 300;
    dialog.cy = 198;
    // 214 (sets), 212 (type), 210 and 211 (rows), 216 and 217 (options), 222 (colour), 215 (list),
    // 220 and 221 (add, delete) and 225 must stay equal to CKaldraSetDlg's constants.
    dialog.controls = {
        DialogControl { 0, ControlKind::Label, Pick(chinese, "Kaldra数据集:", "Kaldras:"), 8, 8, 62, 9 },
        DialogControl { 214, ControlKind::DropDownList, "", 72, 7, 120, 100 },
        DialogControl { 227, ControlKind::PushButton, "A", 196, 6, 16, 13 },
        DialogControl { 226, ControlKind::PushButton, "R", 214, 6, 16, 13 },
        DialogControl { 225, ControlKind::PushButton, "D", 232, 6, 16, 13 },
        DialogControl { 0, ControlKind::Label, Pick(chinese, "类型:", "Type:"), 8, 25, 62, 9 },
        DialogControl { 212, ControlKind::DropDownList, "", 72, 24, 120, 60, ui::ControlStyle::Disabled },
        DialogControl { 213, ControlKind::PushButton, "...", 196, 23, 16, 13 },
        DialogControl { 0, ControlKind::GroupBox, Pick(chinese, "Kaldra数据集范围:", "Kaldra Range:"), 4, 40, 292, 46 },
        DialogControl { 0, ControlKind::Label, Pick(chinese, "开始行:", "Start Row:"), 10, 54, 40, 9 },
        DialogControl { 210, ControlKind::Edit, "", 52, 52, 40, 12 },
        DialogControl { 0, ControlKind::Label, Pick(chinese, "结束行:", "End Row:"), 104, 54, 40, 9 },
        DialogControl { 211, ControlKind::Edit, "", 146, 52, 40, 12 },
        DialogControl {
            216, ControlKind::CheckBox, Pick(chinese, "Kaldra固定不变", "Kaldra Rows Fixed"), 10, 70, 100, 10 },
        DialogControl {
            217, ControlKind::CheckBox, Pick(chinese, "整条记录选择?", "Select OneRecord?"), 116, 70, 96, 10 },
        DialogControl { 222, ControlKind::PushButton, "", 216, 67, 60, 15 },
        DialogControl { 215, ControlKind::ListView, "", 4, 90, 292, 84 },
        DialogControl { 220, ControlKind::PushButton, Pick(chinese, "增加", "ADD"), 8, 179, 40, 14 },
        DialogControl { 221, ControlKind::PushButton, Pick(chinese, "删除", "DEL"), 52, 179, 40, 14 },
        DialogControl { 1, ControlKind::DefaultButton, Pick(chinese, "确定", "OK"), 196, 179, 48, 14 },
        DialogControl { 2, ControlKind::PushButton, Pick(chinese, "退出", "CANCEL"), 248, 179, 48, 14 },
    };
    return dialog;
}

ui::DialogTemplate PostFormTemplate(bool chinese)
{
    ui::DialogTemplate dialog;
    dialog.caption = Pick(chinese, "设置提交表单", "Setup Post xFroms");
    dialog.cx = 280;
    dialog.cy = 190;
    // 217 (forms), 222 (posting kind), 218 (receiving program), 202 (list), 203 and 204 (add,
    // delete) must stay equal to CPostFormDlg's constants.
    dialog.controls = {
        DialogControl { 0, ControlKind::Label, Pick(chinese, "表单集合:", "xForms:"), 8, 8, 52, 9 },
        DialogControl { 217, ControlKind::DropDownList, "", 62, 7, 120, 100 },
        DialogControl { 219, ControlKind::PushButton, "A", 186, 6, 16, 13 },
        DialogControl { 223, ControlKind::PushButton, "R", 204, 6, 16, 13 },
        DialogControl { 224, ControlKind::PushButton, "D", 222, 6, 16, 13 },
        DialogControl { 222, ControlKind::DropDownList, "", 62, 24, 120, 60 },
        DialogControl { 0, ControlKind::Label, Pick(chinese, "接收程序:", "WEB PRG:"), 8, 42, 52, 9 },
        DialogControl { 218, ControlKind::Edit, "", 62, 40, 210, 12 },
        DialogControl { 202, ControlKind::ListView, "", 4, 58, 272, 106 },
        DialogControl { 203, ControlKind::PushButton, Pick(chinese, "增加", "ADD"), 8, 170, 40, 14 },
        DialogControl { 204, ControlKind::PushButton, Pick(chinese, "删除", "DEL"), 52, 170, 40, 14 },
        DialogControl { 1, ControlKind::DefaultButton, Pick(chinese, "确定", "OK"), 176, 170, 48, 14 },
        DialogControl { 2, ControlKind::PushButton, Pick(chinese, "退出", "CANCEL"), 228, 170, 48, 14 },
    };
    return dialog;
}

ui::DialogTemplate BindFieldTemplate()
{
    ui::DialogTemplate dialog;
    // This template takes no language flag: every caption is Chinese.
    dialog.caption = "绑定数据源的字段[数据字典]";
    dialog.cx = 223;
    dialog.cy = 136;
    dialog.controls = {
        DialogControl { 0, ControlKind::GroupBox, "", 4, 3, 214, 111 },
        DialogControl { 0, ControlKind::Label, "数据库表名:", 10, 10, 50, 9 },
        DialogControl { 207, ControlKind::DropDownList, "", 61, 9, 127, 100 },
        DialogControl { 0, ControlKind::Label, "数据库表字段信息:", 11, 24, 100, 9 },
        DialogControl { 205, ControlKind::ListView, "", 10, 35, 200, 73 },
        DialogControl { 1, ControlKind::DefaultButton, "确定", 59, 117, 45, 14 },
        DialogControl { 2, ControlKind::PushButton, "退出", 132, 117, 45, 14 },
    };
    return dialog;
}

std::vector<BYTE> HeaderIconStrip()
{
    // 48 by 16 pixels holds three 16-pixel cells side by side; icon n spans x from 16n to 16n+15.
    QImage strip(48, 16, QImage::Format_RGB32);
    // Magenta 0xFF00FF is the same in RGB and in COLORREF's BGR order, so it matches
    // HeaderIconMask.
    strip.fill(QColor(0xFF, 0x00, 0xFF));
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    // 0: a key (a name bound to a cell).
    painter.setPen(QPen(QColor(0xB0, 0x80, 0x00), 2));
    painter.drawEllipse(QRectF(2, 3, 6, 6));
    painter.drawLine(QPointF(8, 6), QPointF(14, 6));
    painter.drawLine(QPointF(12, 6), QPointF(12, 10));
    // 1: a database.
    painter.setPen(QPen(QColor(0x20, 0x40, 0x90), 1));
    painter.setBrush(QColor(0x70, 0x90, 0xD0));
    // The coordinates end in .5 so that 1-pixel lines fall on pixel centres; 19.5 to 28.5 lies
    // inside the second cell, which starts at x 16.
    painter.drawRect(QRectF(19.5, 4.5, 9, 9));
    painter.drawEllipse(QRectF(19.5, 2.5, 9, 4));
    painter.drawEllipse(QRectF(19.5, 11.5, 9, 4));
    // 2: a note.
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.setBrush(QColor(0xFF, 0xFF, 0xE0));
    painter.drawRect(QRectF(35.5, 2.5, 9, 11));
    painter.drawLine(QPointF(37, 6), QPointF(43, 6));
    painter.drawLine(QPointF(37, 9), QPointF(43, 9));
    // The painter must end before the image is saved, or the saved image may lack the last
    // strokes.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    strip.save(&buffer, "PNG");
    // The PNG bytes written into the buffer are copied out as the result.
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

} // namespace kaldra
