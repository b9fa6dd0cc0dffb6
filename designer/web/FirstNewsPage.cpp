/*
 * Assembles the HTML of the news window's first page around the site base URL. It holds a page
 * style, a script that blocks the context menu and mouse presses, two site links and one command
 * link.
 */
#include "designer/web/FirstNewsPage.h"

std::string CFirstNewsPage::Text(const std::string& base)
{
    std::string page;
    // Each line ends in CR LF.
    page += "<html>\r\n";
    page += "<title>欢迎使用Tessel报表控件/WEB插件</title>\r\n";
    page += "<style type='text/css'>\r\n";
    page += "<!--\r\n";
    page += "body {FONT-SIZE: 12pt}\r\n";
    // The blanks after "th" and "td" are full-width spaces, as the page has
    // always been written.
    page += "th　{FONT-SIZE: 12pt}\r\n";
    page += "td　{FONT-SIZE: 12pt}\r\n";
    page += ".tt2 { font-size: 14px;}\r\n";
    page += "A:link{text-decoration:none;}\r\n";
    page += "A:visited{text-decoration:none;}\r\n";
    page += "A:active{text-decoration:none;}\r\n";
    page += "A:hover{text-decoration:none;color:FF0000}\r\n";
    page += "-->\r\n";
    page += "</style>\r\n";
    page += "<Script language=JAVASCRIPT>\r\n";
    // Both handlers return false, which stops the page's right-click menu and mouse-down default
    // actions.
    page += "document.oncontextmenu=stop;\r\n";
    page += "document.onmousedown=stop;\r\n";
    page += "function stop()\r\n";
    page += "{\r\n";
    page += "return false;\r\n";
    page += "}\r\n";
    page += "</script>\r\n";
    page += "<body style='OVERFLOW-Y: hidden;OVERFLOW-X: hidden' bgcolor='#C0C0C0'>\r\n";
    page += "<b><span style='font-size: 22px'>Tessel报表控件/WEB插件</span></b>\r\n";
    page += "<p>主站网址.<br>\r\n";
    page += "<a href='" + base + "/' target='_blank'>" + base + "/</a><br>\r\n";
    page += "\r\n";
    page += "BBS论坛.<br>\r\n";
    page += "<a href='" + base + "/cgi-bin/?tid=2' target='_blank'>" + base + "/cgi-bin/?tid=2</a><br>\r\n";
    page += "打开帮助文档.<br>\r\n";
    // This command link reaches the window's command URL handling; the window shows this page as
    // its own text, so the origin check lets it run.
    page += "<a href='Tessel:execCommand(ID_APP_TESSEL_HELP)' >按 F1 打开帮助文档.</a><br>\r\n";
    page += "</p>\r\n";
    page += "</body>\r\n";
    page += "</html>\r\n";
    return page;
}
