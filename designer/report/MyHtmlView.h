#pragma once

// The welcome view: an HTML view whose title follows the page's title and
// becomes its window's caption (or its document's title, when it has one).

#include "platform/web/HtmlView.h"

#include <string>

namespace ui {
class CMdiFrame;
}

class CMyHtmlView : public web::CHtmlView {
public:
    CMyHtmlView();

    const std::string& GetTitle() const { return m_title; }

    void OnInitialUpdate() override;
    void OnUpdate(ui::CView* sender, LPARAM hint) override;
    void OnActivateView(bool active) override;
    void OnTitleChange(const std::string& title) override;

    // Opens a welcome view in a new child window of `mainFrame`, placed in the
    // bottom-right corner of the multi-document area (350 x 200), and loads
    // WelcomePage into it. Null without a main frame or when no window could
    // be made.
    static CMyHtmlView* OpenWelcomeView(ui::CMdiFrame* mainFrame);
    // The welcome page, with the site's address in its links.
    static std::string WelcomePage();

    static constexpr int WelcomeWidth = 350;
    static constexpr int WelcomeHeight = 200;

private:
    void ShowTitleAsCaption();
    std::string m_title;
};
