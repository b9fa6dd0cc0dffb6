#pragma once

// The pages of the local vendor site, as HTML in code page 936. Addresses on
// the site are written with CSiteBuilder::SiteUrlMark in place of the site's
// own address.

#include <string>

class CSitePages {
public:
    // The main page; `downloads` is the list items of the downloads.
    static std::string MainPage(const std::string& downloads);
    static std::string ForumPage();
    static std::string ChartPage();
    // The news page a fresh site starts with.
    static std::string FirstNews();
    // A demonstration web report in the grid's report format and the data
    // that goes with it ("reports/Sales.orn::Sales.xml").
    static std::string DemoReport();
    static std::string DemoData();
};
