#include "designer/app/AboutDialog.h"

#include "designer/resources/ApplicationIcon.h"
#include "designer/resources/ResourceIds.h"
#include "designer/upgrade/UpgradeTrust.h"
#include "platform/ui/Text.h"

#include <QLabel>
#include <QPixmap>

CAboutDialog::CAboutDialog(QWidget* parent)
    : CDialog(IDD_ABOUTBOX, parent)
{
}

bool CAboutDialog::OnInitDialog()
{
    if (auto* icon = dynamic_cast<QLabel*>(GetDlgItem(IconControl))) {
        int side = std::min(icon->width(), icon->height());
        icon->setPixmap(QPixmap::fromImage(CApplicationIcon::Draw(std::max(16, side))));
    }
    // A development build says so below everything else.
    if (const std::string note = CUpgradeTrust::AboutNote(); !note.empty()) {
        auto* label = new QLabel(ui::ToQString(note), this);
        label->setObjectName("DevelopmentKeyNote");
        label->setWordWrap(true);
        const int margin = 8;
        label->setGeometry(margin, height(), width() - 2 * margin, label->heightForWidth(width() - 2 * margin));
        setFixedHeight(height() + label->height() + margin);
        label->show();
    }
    return CDialog::OnInitDialog();
}
