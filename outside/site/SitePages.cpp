/*
 * Builds the site's fixed pages as strings joined from Head, the page body and Tail, with every
 * line ending in CRLF. Only MainPage takes input: the download list items. Links name site
 * addresses through the $(SiteUrl) text. The .asp and cgi-bin addresses they use are the ones
 * SiteRoutes maps, through its aliases, onto the files Build writes, such as cgi-bin/forum.html.
 */
#include "outside/site/SitePages.h"

namespace {

std::string Head(const std::string& title)
{
    // Every page except FirstNews starts with this shared meta tag and style. The title is
    // inserted verbatim, so it must already be valid HTML text.
    return "<html>\r\n<head>\r\n<meta http-equiv='Content-Type' content='text/html; charset=gb2312'>\r\n<title>" + title
        + "</title>\r\n<style type='text/css'>\r\nbody {font-family: sans-serif; font-size: 10pt; margin: 16px}\r\n"
          "h1 {font-size: 16pt}\r\ntd, th {font-size: 10pt; padding: 2px 8px; text-align: left}\r\n</style>\r\n"
          "</head>\r\n<body>\r\n";
}

// Closes what Head opened.
constexpr const char* Tail = "</body>\r\n</html>\r\n";

} // namespace

std::string CSitePages::MainPage(const std::string& downloads)
{
    // `downloads` goes between the <ul> tags unchanged, so an empty string gives an empty list.
    // The report link with "::Sales.xml" opens the report with its data, and the one without opens
    // it empty.
    return Head("Plinth 报表工具 - 主站") + "<h1>Plinth 报表工具 / Tessel 报表控件</h1>\r\n"
        + "<p>这是本机的 Plinth 站点：设计器从这里取得新闻、升级说明和各个组件。<br>\r\n"
          "This is the local Plinth site: the designer gets its news, upgrades and components here.</p>\r\n"
          "<h2>下载 / Downloads</h2>\r\n<ul>\r\n"
        + downloads
        + "</ul>\r\n<h2>演示报表 / Demonstration reports</h2>\r\n<ul>\r\n"
          "<li><a href='Tessel:OpenDoc($(SiteUrl)/reports/Sales.orn::Sales.xml)'>销售报表（带数据）/ Sales report with "
          "data</a></li>\r\n"
          "<li><a href='Tessel:OpenDoc($(SiteUrl)/reports/Sales.orn)'>销售报表（空白）/ Sales report, "
          "empty</a></li>\r\n"
          "</ul>\r\n<h2>其他 / More</h2>\r\n<ul>\r\n"
          "<li><a href='Tessel:execCommand(ID_FILE_VERUP)'>检查升级 / Check for upgrades</a></li>\r\n"
          "<li><a href='$(SiteUrl)/cgi-bin/?tid=2'>BBS技术讨论区 / Forum</a></li>\r\n"
          "<li><a href='$(SiteUrl)/Plovis/TestTessel_Plovis.asp'>Tessel支持的图表展示 / Charts</a></li>\r\n"
          "</ul>\r\n"
        + Tail;
}

std::string CSitePages::ForumPage()
{
    // A fixed topic table, served for "/cgi-bin/?tid=2" through the routes' alias.
    return Head("BBS技术讨论区") + "<h1>BBS技术讨论区 / Forum</h1>\r\n"
        + "<table>\r\n<tr><th>主题 / Topic</th><th>回复 / Replies</th></tr>\r\n"
          "<tr><td>如何在网页中部署报表？/ Deploying a report in a web page</td><td>3</td></tr>\r\n"
          "<tr><td>报表数据绑定的用法 / Using data bindings</td><td>5</td></tr>\r\n"
          "<tr><td>升级以后组件的注册 / Registering components after an upgrade</td><td>1</td></tr>\r\n"
          "</table>\r\n<p><a href='$(SiteUrl)/'>返回主站 / Back to the main page</a></p>\r\n"
        + Tail;
}

std::string CSitePages::ChartPage()
{
    // Each bar's y plus its height is 180, the axis line, so all bars stand on it: 100+80, 60+120,
    // 80+100 and 30+150.
    return Head("Tessel支持的图表展示") + "<h1>Tessel支持的图表展示 / Charts of Tessel</h1>\r\n"
        + "<p>每季度销售额 / Sales per quarter</p>\r\n"
          "<svg width='360' height='200' xmlns='http://www.w3.org/2000/svg'>\r\n"
          "<line x1='30' y1='180' x2='350' y2='180' stroke='black'/>\r\n"
          "<rect x='50' y='100' width='50' height='80' fill='#4080C0'/>\r\n"
          "<rect x='125' y='60' width='50' height='120' fill='#4080C0'/>\r\n"
          "<rect x='200' y='80' width='50' height='100' fill='#4080C0'/>\r\n"
          "<rect x='275' y='30' width='50' height='150' fill='#4080C0'/>\r\n"
          "<text x='60' y='195'>Q1</text><text x='135' y='195'>Q2</text>"
          "<text x='210' y='195'>Q3</text><text x='285' y='195'>Q4</text>\r\n"
          "</svg>\r\n<p><a href='$(SiteUrl)/'>返回主站 / Back to the main page</a></p>\r\n"
        + Tail;
}

std::string CSitePages::FirstNews()
{
    // A self-contained page without Head. Build writes it as news/0001.html only into an empty
    // news folder, and the news address then serves it as the newest file.
    return "<html>\r\n<head><meta http-equiv='Content-Type' content='text/html; charset=gb2312'>"
           "<title>Plinth 新闻</title></head>\r\n"
           "<body style='OVERFLOW-Y: hidden;OVERFLOW-X: hidden' bgcolor='#C0C0C0'>\r\n"
           "<b><span style='font-size: 18px'>Plinth 新闻 / News</span></b>\r\n"
           "<p>本机站点已经启动。<br>The local site is running.</p>\r\n"
           "<p><a href='$(SiteUrl)/' target='_blank'>主站 / Main page</a><br>\r\n"
           "<a href='Tessel:OpenDoc($(SiteUrl)/reports/Sales.orn::Sales.xml)'>打开演示报表 / Open the demonstration "
           "report</a></p>\r\n"
           "</body>\r\n</html>\r\n";
}

std::string CSitePages::DemoReport()
{
    // Row 1 is merged across all three columns as a title. Rows 3-5 take their values from
    // DemoData, and row 6 totals column C with SUM(C3:C5). The rows and cols attributes match the
    // cells used.
    return "<?xml version='1.0' encoding='gb2312'?>\r\n"
           "<TesselReport version='1.3' rows='6' cols='3'>\r\n"
           "<Row index='1' height='30'/>\r\n"
           "<Col index='1' width='120'/>\r\n"
           "<Merge top='1' left='1' bottom='1' right='3'/>\r\n"
           "<Cell row='1' col='1' text='销售报表' fontSize='14' bold='1' hAlign='1'/>\r\n"
           "<Cell row='2' col='1' text='地区' bold='1'/>\r\n"
           "<Cell row='2' col='2' text='数量' bold='1'/>\r\n"
           "<Cell row='2' col='3' text='金额' bold='1'/>\r\n"
           "<Cell row='3' col='1' alias='Region1'/>\r\n"
           "<Cell row='4' col='1' alias='Region2'/>\r\n"
           "<Cell row='5' col='1' alias='Region3'/>\r\n"
           "<Cell row='6' col='1' text='合计' bold='1'/>\r\n"
           "<Cell row='6' col='3' formula='SUM(C3:C5)'/>\r\n"
           "</TesselReport>\r\n";
}

std::string CSitePages::DemoData()
{
    // Cell data as the grid's ImportXML merges it into the report's rows 3-5.
    return "<?xml version='1.0' encoding='gb2312'?>\r\n"
           "<Orlan>\r\n<CellData>\r\n"
           "<Cell row='3' col='1' text='华北'/><Cell row='3' col='2' text='120'/><Cell row='3' col='3' "
           "text='15600.00'/>\r\n"
           "<Cell row='4' col='1' text='华东'/><Cell row='4' col='2' text='210'/><Cell row='4' col='3' "
           "text='27300.00'/>\r\n"
           "<Cell row='5' col='1' text='华南'/><Cell row='5' col='2' text='95'/><Cell row='5' col='3' "
           "text='12350.00'/>\r\n"
           "</CellData>\r\n</Orlan>\r\n";
}
