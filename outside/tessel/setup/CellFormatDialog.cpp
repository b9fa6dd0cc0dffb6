#include "outside/tessel/setup/CellFormatDialog.h"

#include "outside/tessel/base/AsciiText.h"
#include "outside/tessel/view/CellPainter.h"
#include "platform/base/Language.h"
#include "platform/ui/ColorDialog.h"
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
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <map>

namespace tessel {

namespace {

// A text in the user's language (both are code page 936).
QString Say(const char* english, const char* chinese)
{
    return ui::ToQString(base::IsChineseUserInterface() ? chinese : english);
}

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

QColor ToColour(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// A button that shows a colour and lets the user choose another with the
// colour dialog; DefaultColour shows as "Automatic".
class CColourButton : public QPushButton {
public:
    CColourButton(COLORREF colour, QWidget* parent)
        : QPushButton(parent)
        , m_colour(colour)
    {
        setMinimumWidth(120);
        connect(this, &QPushButton::clicked, this, [this] {
            ui::CColorDialog picker(
                m_colour == DefaultColour ? RGB(0, 0, 0) : m_colour, CC_RGBINIT | CC_FULLOPEN, window());
            if (picker.DoModal() == IDOK) {
                SetColour(picker.GetColor());
                if (m_chosen)
                    m_chosen();
            }
        });
        Show();
    }

    COLORREF Colour() const { return m_colour; }
    void SetColour(COLORREF colour)
    {
        m_colour = colour;
        Show();
    }
    void OnChosen(std::function<void()> chosen) { m_chosen = std::move(chosen); }

private:
    void Show()
    {
        if (m_colour == DefaultColour) {
            setIcon(QIcon());
            setText(Say("Automatic", "自动"));
            return;
        }
        QPixmap swatch(28, 14);
        swatch.fill(ToColour(m_colour));
        QPainter frame(&swatch);
        frame.setPen(Qt::gray);
        frame.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
        frame.end();
        setIcon(QIcon(swatch));
        setIconSize(swatch.size());
        setText(QStringLiteral("#%1%2%3")
                    .arg(GetRValue(m_colour), 2, 16, QLatin1Char('0'))
                    .arg(GetGValue(m_colour), 2, 16, QLatin1Char('0'))
                    .arg(GetBValue(m_colour), 2, 16, QLatin1Char('0'))
                    .toUpper());
    }

    COLORREF m_colour;
    std::function<void()> m_chosen;
};

// A sample cell drawn as the grid draws it, with the choice so far.
class CSample : public QWidget {
public:
    explicit CSample(std::function<FormatChoice()> choice, QWidget* parent)
        : QWidget(parent)
        , m_choice(std::move(choice))
    {
        setMinimumSize(260, 48);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const FormatChoice choice = m_choice();
        Cell cell;
        cell.type = choice.type;
        cell.format = choice.format;
        const QRect box = rect().adjusted(16, 8, -16, -8);
        painter.fillRect(box.adjusted(-1, -1, 1, 1), Qt::white);
        CCellPainter(DefaultColour).Paint(painter, box, cell, "AaBbYyZz 报表 123.45");
    }

private:
    std::function<FormatChoice()> m_choice;
};

// A labelled row of a colour button and the check box that stands for "no
// colour of the cell's own".
void AddColourRow(QFormLayout& layout, const QString& label, CColourButton* button, QCheckBox* none)
{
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
    const std::string upper = AsciiUpper(key);
    if (upper == "FACET")
        return TypePage;
    if (upper.size() != 7 || !upper.starts_with("FACET.") || upper[6] < '0' || upper[6] > '6')
        return std::nullopt;
    const int number = upper[6] - '0';
    // Page 1 was the number page, now part of the type page.
    return number <= 1 ? TypePage : number - 1;
}

CCellFormatDialog::CCellFormatDialog(FormatChoice initial, int page, QWidget* owner)
    : m_choice(std::move(initial))
    , m_page(page)
    , m_owner(owner)
{
}

int CCellFormatDialog::DoModal()
{
    QDialog dialog(m_owner);
    dialog.setWindowTitle(Say("Format Cells", "单元格格式"));
    dialog.setMinimumWidth(500); // every page's tab in sight
    std::map<int, QWidget*> controls;
    const auto keep = [&controls](int id, QWidget* control) {
        controls[id] = control;
        return control;
    };
    const CellFormat& format = m_choice.format;
    auto* tabs = new QTabWidget;
    keep(PageTabs, tabs);

    // Type
    auto* typePage = new QWidget;
    auto* typeLayout = new QFormLayout(typePage);
    auto* typeList = new QComboBox;
    keep(TypeList, typeList);
    for (const TypeEntry& entry : Types)
        typeList->addItem(Say(entry.english, entry.chinese), ui::ToQString(entry.type));
    const std::string currentType = m_choice.type.empty() || m_choice.type == "Normal" ? "Nomal" : m_choice.type;
    int typeIndex = typeList->findData(ui::ToQString(currentType));
    if (typeIndex < 0) {
        // A type of the report's own stays selectable as it is.
        typeList->addItem(ui::ToQString(currentType), ui::ToQString(currentType));
        typeIndex = typeList->count() - 1;
    }
    typeList->setCurrentIndex(typeIndex);
    typeLayout->addRow(Say("Cell &type:", "单元格类型(&T):"), typeList);
    auto* typeNote = new QLabel(Say("Financial types draw the digit places of an amount; input types show a control "
                                    "in the cell when the report runs.",
        "财务类型按金额数位绘制；输入类型在报表运行时于单元格中显示控件。"));
    typeNote->setWordWrap(true);
    typeLayout->addRow(typeNote);
    tabs->addTab(typePage, Say("Type", "类型"));

    // Alignment
    auto* alignPage = new QWidget;
    auto* alignLayout = new QHBoxLayout(alignPage);
    auto* horizontalBox = new QGroupBox(Say("Horizontal", "水平对齐"));
    auto* horizontalLayout = new QVBoxLayout(horizontalBox);
    QButtonGroup horizontal;
    keep(AlignLeft, AddRadio(horizontal, horizontalLayout, Say("&Left", "左对齐(&L)"), 0));
    keep(AlignCentre, AddRadio(horizontal, horizontalLayout, Say("&Centre", "居中(&C)"), 1));
    keep(AlignRight, AddRadio(horizontal, horizontalLayout, Say("&Right", "右对齐(&R)"), 2));
    horizontal.button(static_cast<int>(format.hAlign))->setChecked(true);
    horizontalLayout->addStretch();
    auto* verticalBox = new QGroupBox(Say("Vertical", "垂直对齐"));
    auto* verticalLayout = new QVBoxLayout(verticalBox);
    QButtonGroup vertical;
    keep(AlignTop, AddRadio(vertical, verticalLayout, Say("&Top", "顶端(&T)"), 0));
    keep(AlignMiddle, AddRadio(vertical, verticalLayout, Say("&Middle", "居中(&M)"), 1));
    keep(AlignBottom, AddRadio(vertical, verticalLayout, Say("&Bottom", "底端(&B)"), 2));
    vertical.button(static_cast<int>(format.vAlign))->setChecked(true);
    verticalLayout->addStretch();
    alignLayout->addWidget(horizontalBox);
    alignLayout->addWidget(verticalBox);
    tabs->addTab(alignPage, Say("Alignment", "对齐"));

    // Font
    auto* fontPage = new QWidget;
    auto* fontLayout = new QFormLayout(fontPage);
    auto* face = new QComboBox;
    keep(FontFace, face);
    face->setEditable(true);
    face->addItem(QString());
    face->addItems(QFontDatabase::families());
    face->setEditText(ui::ToQString(format.fontName));
    face->lineEdit()->setPlaceholderText(Say("(grid's default)", "(表格默认)"));
    fontLayout->addRow(Say("&Font:", "字体(&F):"), face);
    auto* size = new QSpinBox;
    keep(FontSize, size);
    size->setRange(0, 409);
    size->setSpecialValueText(Say("Default", "默认"));
    size->setValue(format.fontSize);
    fontLayout->addRow(Say("&Size (points):", "字号(磅)(&S):"), size);
    auto* styles = new QHBoxLayout;
    auto* bold = new QCheckBox(Say("&Bold", "粗体(&B)"));
    auto* italic = new QCheckBox(Say("&Italic", "斜体(&I)"));
    auto* underline = new QCheckBox(Say("&Underline", "下划线(&U)"));
    keep(FontBold, bold)->setProperty("checked", format.bold);
    keep(FontItalic, italic)->setProperty("checked", format.italic);
    keep(FontUnderline, underline)->setProperty("checked", format.underline);
    styles->addWidget(bold);
    styles->addWidget(italic);
    styles->addWidget(underline);
    styles->addStretch();
    fontLayout->addRow(Say("Style:", "字形:"), styles);
    auto* fontColour = new CColourButton(format.fontColour, &dialog);
    auto* fontAuto = new QCheckBox(Say("&Automatic", "自动(&A)"));
    keep(FontColourButton, fontColour);
    keep(FontColourAuto, fontAuto);
    fontAuto->setChecked(format.fontColour == DefaultColour);
    AddColourRow(*fontLayout, Say("&Colour:", "颜色(&C):"), fontColour, fontAuto);
    tabs->addTab(fontPage, Say("Font", "字体"));

    // Border
    auto* borderPage = new QWidget;
    auto* borderLayout = new QGridLayout(borderPage);
    borderLayout->addWidget(new QLabel(Say("Line", "线型")), 0, 1);
    borderLayout->addWidget(new QLabel(Say("Colour", "颜色")), 0, 2);
    const std::array<const Border*, 4> borders { &format.left, &format.top, &format.right, &format.bottom };
    const std::array<BorderStyleEntry, 4> sides { {
        { "Left:", "左边框:" },
        { "Top:", "上边框:" },
        { "Right:", "右边框:" },
        { "Bottom:", "下边框:" },
    } };
    std::array<QComboBox*, 4> borderStyles {};
    std::array<CColourButton*, 4> borderColours {};
    for (int side = 0; side < 4; ++side) {
        const auto at = static_cast<size_t>(side);
        borderLayout->addWidget(new QLabel(Say(sides[at].english, sides[at].chinese)), side + 1, 0);
        auto* style = new QComboBox;
        for (const BorderStyleEntry& entry : BorderStyles)
            style->addItem(Say(entry.english, entry.chinese));
        style->setCurrentIndex(std::clamp(borders[at]->style, 0, static_cast<int>(BorderStyles.size()) - 1));
        borderStyles[at] = style;
        borderColours[at] = new CColourButton(borders[at]->colour, &dialog);
        keep(BorderLeftStyle + side, style);
        keep(BorderLeftColour + side, borderColours[at]);
        borderLayout->addWidget(style, side + 1, 1);
        borderLayout->addWidget(borderColours[at], side + 1, 2);
    }
    borderLayout->setRowStretch(5, 1);
    borderLayout->setColumnStretch(3, 1);
    tabs->addTab(borderPage, Say("Border", "边框"));

    // Background
    auto* backPage = new QWidget;
    auto* backLayout = new QFormLayout(backPage);
    auto* backColour = new CColourButton(format.backColour, &dialog);
    auto* backNone = new QCheckBox(Say("&No fill", "无填充(&N)"));
    keep(BackColourButton, backColour);
    keep(BackNone, backNone);
    backNone->setChecked(format.backColour == DefaultColour);
    AddColourRow(*backLayout, Say("&Background colour:", "背景颜色(&B):"), backColour, backNone);
    tabs->addTab(backPage, Say("Background", "背景"));

    // Protection
    auto* protectPage = new QWidget;
    auto* protectLayout = new QVBoxLayout(protectPage);
    auto* readOnly = new QCheckBox(Say("&Read-only: the cell cannot be edited", "只读：单元格不能编辑(&R)"));
    keep(ReadOnlyCheck, readOnly);
    readOnly->setChecked(m_choice.readOnly);
    protectLayout->addWidget(readOnly);
    protectLayout->addStretch();
    tabs->addTab(protectPage, Say("Protection", "保护"));

    // The choice as the controls show it.
    const auto chosen = [&]() {
        FormatChoice choice = m_choice;
        const std::string type = ui::FromQString(typeList->currentData().toString());
        choice.type = type == "Nomal" && (m_choice.type.empty() || m_choice.type == "Normal") ? m_choice.type : type;
        choice.readOnly = readOnly->isChecked();
        CellFormat& f = choice.format;
        f.hAlign = static_cast<HAlign>(std::max(0, horizontal.checkedId()));
        f.vAlign = static_cast<VAlign>(std::max(0, vertical.checkedId()));
        f.fontName = ui::FromQString(face->currentText().trimmed());
        f.fontSize = size->value();
        f.bold = bold->isChecked();
        f.italic = italic->isChecked();
        f.underline = underline->isChecked();
        f.fontColour = fontAuto->isChecked() ? DefaultColour : fontColour->Colour();
        f.backColour = backNone->isChecked() ? DefaultColour : backColour->Colour();
        const std::array<Border*, 4> edges { &f.left, &f.top, &f.right, &f.bottom };
        for (size_t side = 0; side < 4; ++side) {
            edges[side]->style = borderStyles[side]->currentIndex();
            edges[side]->colour = borderColours[side]->Colour();
        }
        return choice;
    };

    auto* sample = new CSample(chosen, &dialog);
    const auto refresh = [sample] { sample->update(); };
    fontColour->OnChosen([fontAuto, refresh] {
        fontAuto->setChecked(false);
        refresh();
    });
    backColour->OnChosen([backNone, refresh] {
        backNone->setChecked(false);
        refresh();
    });
    for (CColourButton* button : borderColours)
        button->OnChosen(refresh);
    for (QComboBox* combo : borderStyles)
        QObject::connect(combo, &QComboBox::currentIndexChanged, sample, refresh);
    QObject::connect(typeList, &QComboBox::currentIndexChanged, sample, refresh);
    QObject::connect(face, &QComboBox::currentTextChanged, sample, refresh);
    QObject::connect(size, &QSpinBox::valueChanged, sample, refresh);
    for (QCheckBox* check : { bold, italic, underline, fontAuto, backNone })
        QObject::connect(check, &QCheckBox::toggled, sample, refresh);
    QObject::connect(&horizontal, &QButtonGroup::idToggled, sample, refresh);
    QObject::connect(&vertical, &QButtonGroup::idToggled, sample, refresh);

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
    tabs->setCurrentIndex(std::clamp(m_page, 0, tabs->count() - 1));

    ui::CTestHook::ModalWindowOpening(&dialog, [&controls, ok, cancel](int id) -> QWidget* {
        if (id == IDOK)
            return ok;
        if (id == IDCANCEL)
            return cancel;
        const auto found = controls.find(id);
        return found == controls.end() ? nullptr : found->second;
    });
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    m_choice = chosen();
    return IDOK;
}

} // namespace tessel
