/*
 * A modal Format Cells dialog with pages for type, alignment, font, border, background and
 * protection, plus a live sample. DoModal builds each page from the stored FormatChoice, has every
 * control repaint the sample, and on OK reads the controls back into m_choice through ChoiceShown.
 * FormatChoice::Change copies onto a cell only the fields that differ between two choices, so a
 * cell keeps any field the user left as shown. Controls are registered under ids so a test hook
 * can find and drive them while the dialog runs.
 */
#include "outside/tessel/setup/CellFormatDialog.h"

#include "outside/tessel/base/AsciiText.h"
#include "outside/tessel/setup/ColourButton.h"
#include "outside/tessel/setup/DialogText.h"
#include "outside/tessel/setup/FormatSample.h"
#include "outside/tessel/view/CellPainter.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/Text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <map>

namespace tessel {

namespace {

// A stored type string with its English and Chinese labels for Say; the type list keeps the stored
// string as item data.
struct TypeEntry {
    const char* type;
    const char* english;
    const char* chinese;
};

// The cell types the grid knows, as the type page lists them.
const std::array<TypeEntry, 15> Types { {
    { "Nomal", "Ordinary text", "普通文本" },
    { "Num", "Number", "数字" },
    { "Date", "Date", "日期" },
    { celltype::FinancialHead, "Financial column header", "财务表头" },
    { celltype::FinancialDetail, "Financial detail", "财务明细" },
    { celltype::FinancialMoneyUp, "Amount in capital figures", "金额大写" },
    { celltype::Button, "Button", "按钮" },
    { celltype::ColorButton, "Colour button", "颜色按钮" },
    { celltype::Check, "Check box", "复选框" },
    { celltype::Radio, "Radio button", "单选按钮" },
    { celltype::Combox, "Combo box", "组合框" },
    { celltype::List, "List", "列表框" },
    { celltype::ColorList, "Colour list", "颜色列表" },
    { celltype::TextArea, "Text area", "多行文本" },
    { celltype::Password, "Password", "密码" },
} };

// Two labels for Say; used for the border styles, whose index is the model's style number, and
// again for the side captions.
struct BorderStyleEntry {
    const char* english;
    const char* chinese;
};

// Border styles by their number in the model.
const std::array<BorderStyleEntry, 6> BorderStyles { {
    { "None", "无" },
    { "Thin", "细线" },
    { "Thick", "粗线" },
    { "Dashed", "虚线" },
    { "Dotted", "点线" },
    { "Double", "双线" },
} };

// A labelled row of a colour button and the check box that stands for "no
// colour of the cell's own".
void AddColourRow(QFormLayout& layout, const QString& label, CColourButton* button, QCheckBox* none)
{
    // The caption's buddy is the button, so its mnemonic focuses the colour button; the layout
    // takes over row and caption.
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(none);
    row->addStretch();
    auto* caption = new QLabel(label);
    caption->setBuddy(button);
    layout.addRow(caption, row);
}

QRadioButton* AddRadio(QButtonGroup& group, QLayout* layout, const QString& text, int value)
{
    // The group id is the model value, so checkedId gives the alignment number directly.
    auto* radio = new QRadioButton(text);
    group.addButton(radio, value);
    layout->addWidget(radio);
    return radio;
}

} // namespace

FormatChoice FormatChoice::Of(const Cell& cell)
{
    return { cell.type, cell.readOnly, cell.format };
}

void FormatChoice::Change(const FormatChoice& before, const FormatChoice& after, Cell& cell)
{
    // Writes a field only when before and after differ, needing only operator==: before and after
    // both not bold leaves a bold cell bold.
    const auto take = [](const auto& was, const auto& now, auto& field) {
        if (!(was == now))
            field = now;
    };
    take(before.type, after.type, cell.type);
    take(before.readOnly, after.readOnly, cell.readOnly);
    const CellFormat& b = before.format;
    const CellFormat& a = after.format;
    CellFormat& f = cell.format;
    take(b.fontName, a.fontName, f.fontName);
    take(b.fontSize, a.fontSize, f.fontSize);
    take(b.bold, a.bold, f.bold);
    take(b.italic, a.italic, f.italic);
    take(b.underline, a.underline, f.underline);
    take(b.fontColour, a.fontColour, f.fontColour);
    take(b.backColour, a.backColour, f.backColour);
    take(b.hAlign, a.hAlign, f.hAlign);
    take(b.vAlign, a.vAlign, f.vAlign);
    take(b.left, a.left, f.left);
    take(b.top, a.top, f.top);
    take(b.right, a.right, f.right);
    take(b.bottom, a.bottom, f.bottom);
}

std::optional<int> CCellFormatDialog::PageOfKey(const std::string& key)
{
    // "FACET" and "FACET.0" to "FACET.6" in any case; "facet.4" gives page 3, while anything else,
    // such as "FACET.7" or "FACET.12", gives nothing.
    const std::string upper = AsciiUpper(key);
    if (upper == "FACET")
        return TypePage;
    if (upper.size() != 7 || !upper.starts_with("FACET.") || upper[6] < '0' || upper[6] > '6')
        return std::nullopt;
    const int number = upper[6] - '0';
    // Page 1 was the number page, now part of the type page.
    return number <= 1 ? TypePage : number - 1;
}

// The page is not checked here; DoModal clamps it to the tabs.
CCellFormatDialog::CCellFormatDialog(FormatChoice initial, int page, QWidget* owner)
    : m_choice(std::move(initial))
    , m_page(page)
    , m_owner(owner)
{
}

// The dialog's controls while it runs, reached by the test hook through their
// ids and read back into a choice.
struct CCellFormatDialog::Controls {
    // Id to widget for the test hook; the widgets themselves belong to the dialog through their
    // layouts.
    std::map<int, QWidget*> byId;
    QComboBox* typeList = nullptr;
    QButtonGroup* horizontal = nullptr;
    QButtonGroup* vertical = nullptr;
    QComboBox* face = nullptr;
    QSpinBox* size = nullptr;
    QCheckBox* bold = nullptr;
    QCheckBox* italic = nullptr;
    QCheckBox* underline = nullptr;
    CColourButton* fontColour = nullptr;
    QCheckBox* fontAuto = nullptr;
    std::array<QComboBox*, 4> borderStyles {};
    std::array<CColourButton*, 4> borderColours {};
    CColourButton* backColour = nullptr;
    QCheckBox* backNone = nullptr;
    QCheckBox* readOnly = nullptr;

    // Records the control under its id, replacing any earlier one, and returns it for chaining.
    template <typename Control> Control* Keep(int id, Control* control)
    {
        byId[id] = control;
        return control;
    }
};

int CCellFormatDialog::DoModal()
{
    // On the stack, so every page and control built into it goes away when DoModal returns.
    QDialog dialog(m_owner);
    dialog.setWindowTitle(Say("Format Cells", "单元格格式"));
    dialog.setMinimumWidth(500); // every page's tab in sight
    Controls controls;
    auto* tabs = controls.Keep(PageTabs, new QTabWidget);
    tabs->addTab(BuildTypePage(controls), Say("Type", "类型"));
    tabs->addTab(BuildAlignmentPage(controls, dialog), Say("Alignment", "对齐"));
    tabs->addTab(BuildFontPage(controls, dialog), Say("Font", "字体"));
    tabs->addTab(BuildBorderPage(controls, dialog), Say("Border", "边框"));
    tabs->addTab(BuildBackgroundPage(controls, dialog), Say("Background", "背景"));
    tabs->addTab(BuildProtectionPage(controls), Say("Protection", "保护"));

    // The sample pulls the choice from the controls on each paint, so it holds no copy of its own.
    auto* sample = new CFormatSample([this, &controls] { return ChoiceShown(controls); }, &dialog);
    // Must follow the page builders, since it uses the control pointers they fill in.
    FollowWithSample(controls, *sample);
    auto* sampleBox = new QGroupBox(Say("Sample", "示例"));
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ok->setText(Say("OK", "确定"));
    cancel->setText(Say("Cancel", "取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(tabs);
    layout->addWidget(sampleBox);
    layout->addWidget(buttons);
    // An out-of-range page lands on the nearest tab: 9 opens the last (index 5), -1 the first.
    tabs->setCurrentIndex(std::clamp(m_page, 0, tabs->count() - 1));

    // Registered before exec so a test can reach the dialog while it is modal: IDOK and IDCANCEL
    // give the buttons, other ids come from byId, unknown ids give null.
    ui::CTestHook::ModalWindowOpening(&dialog, [&controls, ok, cancel](int id) -> QWidget* {
        if (id == IDOK)
            return ok;
        if (id == IDCANCEL)
            return cancel;
        const auto found = controls.byId.find(id);
        return found == controls.byId.end() ? nullptr : found->second;
    });
    // A cancel leaves m_choice as it was.
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    // Read while the controls still exist; they go with the dialog at return.
    m_choice = ChoiceShown(controls);
    return IDOK;
}

QWidget* CCellFormatDialog::BuildTypePage(Controls& controls) const
{
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    auto* typeList = controls.typeList = controls.Keep(TypeList, new QComboBox);
    for (const TypeEntry& entry : Types)
        typeList->addItem(Say(entry.english, entry.chinese), ui::ToQString(entry.type));
    // An empty type and "Normal" are both shown as the "Nomal" entry.
    const std::string currentType = m_choice.type.empty() || m_choice.type == "Normal" ? "Nomal" : m_choice.type;
    int typeIndex = typeList->findData(ui::ToQString(currentType));
    if (typeIndex < 0) {
        // A type of the report's own stays selectable as it is.
        typeList->addItem(ui::ToQString(currentType), ui::ToQString(currentType));
        typeIndex = typeList->count() - 1;
    }
    typeList->setCurrentIndex(typeIndex);
    layout->addRow(Say("Cell &type:", "单元格类型(&T):"), typeList);
    auto* note = new QLabel(Say("Financial types draw the digit places of an amount; input types show a control "
                                "in the cell when the report runs.",
        "财务类型按金额数位绘制；输入类型在报表运行时于单元格中显示控件。"));
    note->setWordWrap(true);
    layout->addRow(note);
    return page;
}

QWidget* CCellFormatDialog::BuildAlignmentPage(Controls& controls, QDialog& dialog) const
{
    const CellFormat& format = m_choice.format;
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* horizontalBox = new QGroupBox(Say("Horizontal", "水平对齐"));
    auto* horizontalLayout = new QVBoxLayout(horizontalBox);
    // Button groups are not widgets in a layout, so the dialog owns them.
    QButtonGroup& horizontal = *(controls.horizontal = new QButtonGroup(&dialog));
    controls.Keep(AlignLeft, AddRadio(horizontal, horizontalLayout, Say("&Left", "左对齐(&L)"), 0));
    controls.Keep(AlignCentre, AddRadio(horizontal, horizontalLayout, Say("&Centre", "居中(&C)"), 1));
    controls.Keep(AlignRight, AddRadio(horizontal, horizontalLayout, Say("&Right", "右对齐(&R)"), 2));
    // The model's alignment number is the id of the radio to check.
    horizontal.button(static_cast<int>(format.hAlign))->setChecked(true);
    horizontalLayout->addStretch();
    auto* verticalBox = new QGroupBox(Say("Vertical", "垂直对齐"));
    auto* verticalLayout = new QVBoxLayout(verticalBox);
    QButtonGroup& vertical = *(controls.vertical = new QButtonGroup(&dialog));
    controls.Keep(AlignTop, AddRadio(vertical, verticalLayout, Say("&Top", "顶端(&T)"), 0));
    controls.Keep(AlignMiddle, AddRadio(vertical, verticalLayout, Say("&Middle", "居中(&M)"), 1));
    controls.Keep(AlignBottom, AddRadio(vertical, verticalLayout, Say("&Bottom", "底端(&B)"), 2));
    vertical.button(static_cast<int>(format.vAlign))->setChecked(true);
    verticalLayout->addStretch();
    layout->addWidget(horizontalBox);
    layout->addWidget(verticalBox);
    return page;
}

QWidget* CCellFormatDialog::BuildFontPage(Controls& controls, QDialog& dialog) const
{
    const CellFormat& format = m_choice.format;
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    auto* face = controls.face = controls.Keep(FontFace, new QComboBox);
    face->setEditable(true);
    // The empty first entry stands for the grid's default font, and the placeholder shows while
    // the text is empty.
    face->addItem(QString());
    face->addItems(QFontDatabase::families());
    face->setEditText(ui::ToQString(format.fontName));
    face->lineEdit()->setPlaceholderText(Say("(grid's default)", "(表格默认)"));
    layout->addRow(Say("&Font:", "字体(&F):"), face);
    auto* size = controls.size = controls.Keep(FontSize, new QSpinBox);
    // 0 shows as "Default" through the special value text.
    size->setRange(0, 409);
    size->setSpecialValueText(Say("Default", "默认"));
    size->setValue(format.fontSize);
    layout->addRow(Say("&Size (points):", "字号(磅)(&S):"), size);
    auto* styles = new QHBoxLayout;
    controls.bold = controls.Keep(FontBold, new QCheckBox(Say("&Bold", "粗体(&B)")));
    controls.italic = controls.Keep(FontItalic, new QCheckBox(Say("&Italic", "斜体(&I)")));
    controls.underline = controls.Keep(FontUnderline, new QCheckBox(Say("&Underline", "下划线(&U)")));
    controls.bold->setChecked(format.bold);
    controls.italic->setChecked(format.italic);
    controls.underline->setChecked(format.underline);
    styles->addWidget(controls.bold);
    styles->addWidget(controls.italic);
    styles->addWidget(controls.underline);
    styles->addStretch();
    layout->addRow(Say("Style:", "字形:"), styles);
    controls.fontColour = controls.Keep(FontColourButton, new CColourButton(format.fontColour, &dialog));
    controls.fontAuto = controls.Keep(FontColourAuto, new QCheckBox(Say("&Automatic", "自动(&A)")));
    // Automatic is ticked when the colour is DefaultColour; the button still holds the colour.
    controls.fontAuto->setChecked(format.fontColour == DefaultColour);
    AddColourRow(*layout, Say("&Colour:", "颜色(&C):"), controls.fontColour, controls.fontAuto);
    return page;
}

QWidget* CCellFormatDialog::BuildBorderPage(Controls& controls, QDialog& dialog) const
{
    const CellFormat& format = m_choice.format;
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(Say("Line", "线型")), 0, 1);
    layout->addWidget(new QLabel(Say("Colour", "颜色")), 0, 2);
    // Left, top, right, bottom: the same order as the side ids and as ChoiceShown's edges.
    const std::array<const Border*, 4> borders { &format.left, &format.top, &format.right, &format.bottom };
    const std::array<BorderStyleEntry, 4> sides { {
        { "Left:", "左边框:" },
        { "Top:", "上边框:" },
        { "Right:", "右边框:" },
        { "Bottom:", "下边框:" },
    } };
    for (int side = 0; side < 4; ++side) {
        const auto at = static_cast<size_t>(side);
        layout->addWidget(new QLabel(Say(sides[at].english, sides[at].chinese)), side + 1, 0);
        // The four sides take ids BorderLeftStyle to BorderLeftStyle + 3, and BorderLeftColour
        // onwards for the colours.
        auto* style = controls.Keep(BorderLeftStyle + side, new QComboBox);
        for (const BorderStyleEntry& entry : BorderStyles)
            style->addItem(Say(entry.english, entry.chinese));
        // Style numbers out of range are clamped: 9 shows Double, -1 shows None.
        style->setCurrentIndex(std::clamp(borders[at]->style, 0, static_cast<int>(BorderStyles.size()) - 1));
        controls.borderStyles[at] = style;
        controls.borderColours[at]
            = controls.Keep(BorderLeftColour + side, new CColourButton(borders[at]->colour, &dialog));
        layout->addWidget(style, side + 1, 1);
        layout->addWidget(controls.borderColours[at], side + 1, 2);
    }
    // The extra row and column take spare space so the controls stay top-left.
    layout->setRowStretch(5, 1);
    layout->setColumnStretch(3, 1);
    return page;
}

QWidget* CCellFormatDialog::BuildBackgroundPage(Controls& controls, QDialog& dialog) const
{
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    controls.backColour = controls.Keep(BackColourButton, new CColourButton(m_choice.format.backColour, &dialog));
    controls.backNone = controls.Keep(BackNone, new QCheckBox(Say("&No fill", "无填充(&N)")));
    // No fill is ticked when the background is DefaultColour.
    controls.backNone->setChecked(m_choice.format.backColour == DefaultColour);
    AddColourRow(*layout, Say("&Background colour:", "背景颜色(&B):"), controls.backColour, controls.backNone);
    return page;
}

QWidget* CCellFormatDialog::BuildProtectionPage(Controls& controls) const
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    controls.readOnly = controls.Keep(
        ReadOnlyCheck, new QCheckBox(Say("&Read-only: the cell cannot be edited", "只读：单元格不能编辑(&R)")));
    controls.readOnly->setChecked(m_choice.readOnly);
    layout->addWidget(controls.readOnly);
    layout->addStretch();
    return page;
}

FormatChoice CCellFormatDialog::ChoiceShown(const Controls& controls) const
{
    // Starts from the stored choice, so a format field without a control keeps its value.
    FormatChoice choice = m_choice;
    const std::string type = ui::FromQString(controls.typeList->currentData().toString());
    // When "Nomal" stays chosen and the stored type was empty or "Normal", the stored spelling is
    // kept, so Change sees no difference and leaves the cell's type alone.
    choice.type = type == "Nomal" && (m_choice.type.empty() || m_choice.type == "Normal") ? m_choice.type : type;
    choice.readOnly = controls.readOnly->isChecked();
    CellFormat& f = choice.format;
    // checkedId is -1 when no radio is checked; that reads as 0.
    f.hAlign = static_cast<HAlign>(std::max(0, controls.horizontal->checkedId()));
    f.vAlign = static_cast<VAlign>(std::max(0, controls.vertical->checkedId()));
    // Trimmed; an empty name means the grid's default font.
    f.fontName = ui::FromQString(controls.face->currentText().trimmed());
    f.fontSize = controls.size->value();
    f.bold = controls.bold->isChecked();
    f.italic = controls.italic->isChecked();
    f.underline = controls.underline->isChecked();
    // Automatic and No fill override whatever the colour buttons hold.
    f.fontColour = controls.fontAuto->isChecked() ? DefaultColour : controls.fontColour->Colour();
    f.backColour = controls.backNone->isChecked() ? DefaultColour : controls.backColour->Colour();
    const std::array<Border*, 4> edges { &f.left, &f.top, &f.right, &f.bottom };
    for (size_t side = 0; side < 4; ++side) {
        // The combo index is the model's style number.
        edges[side]->style = controls.borderStyles[side]->currentIndex();
        edges[side]->colour = controls.borderColours[side]->Colour();
    }
    return choice;
}

void CCellFormatDialog::FollowWithSample(const Controls& controls, CFormatSample& sample)
{
    // Captures the sample by reference; the sample lives as long as the dialog.
    const auto refresh = [&sample] { sample.update(); };
    // Choosing a colour unticks Automatic so the chosen colour takes effect; the background button
    // likewise unticks No fill.
    controls.fontColour->OnChosen([fontAuto = controls.fontAuto, refresh] {
        fontAuto->setChecked(false);
        refresh();
    });
    controls.backColour->OnChosen([backNone = controls.backNone, refresh] {
        backNone->setChecked(false);
        refresh();
    });
    for (CColourButton* button : controls.borderColours)
        button->OnChosen(refresh);
    for (QComboBox* combo : controls.borderStyles)
        QObject::connect(combo, &QComboBox::currentIndexChanged, &sample, refresh);
    QObject::connect(controls.typeList, &QComboBox::currentIndexChanged, &sample, refresh);
    QObject::connect(controls.face, &QComboBox::currentTextChanged, &sample, refresh);
    QObject::connect(controls.size, &QSpinBox::valueChanged, &sample, refresh);
    for (QCheckBox* check :
        { controls.bold, controls.italic, controls.underline, controls.fontAuto, controls.backNone })
        QObject::connect(check, &QCheckBox::toggled, &sample, refresh);
    // Fires for the button unchecked and the one checked, so one change repaints the sample twice.
    QObject::connect(controls.horizontal, &QButtonGroup::idToggled, &sample, refresh);
    QObject::connect(controls.vertical, &QButtonGroup::idToggled, &sample, refresh);
}

} // namespace tessel
