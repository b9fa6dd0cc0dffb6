/*
 * A top-level viewer window for one help file: a tool bar, the contents, index and search tabs,
 * and a browser control that shows topics. The constructor registers the file with the scheme
 * handler and keeps the key it returns. Every navigation then goes through ShowTopic or the
 * history, as an address of that scheme. When the browser reports a finished page, OnPageShown
 * records it in the history, highlights the matching contents entry and updates the Back and
 * Forward buttons. Topics are stored on tree and list items as byte arrays, so their code page 936
 * bytes come back unchanged.
 */
#include "platform/help/HelpWindow.h"

#include "platform/base/Language.h"
#include "platform/help/HelpFile.h"
#include "platform/help/HelpSchemeHandler.h"
#include "platform/ui/Text.h"
#include "platform/web/BrowserControl.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <functional>

namespace help {

namespace {

constexpr int TopicRole = Qt::UserRole;

// Picks the Chinese or the English label by the language of the user interface.
QString Text(const char* english, const char* chinese)
{
    return ui::ToQString(base::IsChineseUserInterface() ? chinese : english);
}

QVariant TopicData(const std::string& topic)
{
    return QByteArray::fromStdString(topic);
}

std::string TopicOf(const QVariant& data)
{
    return data.toByteArray().toStdString();
}

std::string WithoutFragment(std::string topic)
{
    const size_t fragment = topic.find('#');
    if (fragment != std::string::npos)
        topic.erase(fragment);
    return topic;
}

} // namespace

CHelpWindow::CHelpWindow(std::shared_ptr<CHelpFile> file)
    : QWidget(nullptr, Qt::Window)
    , m_file(std::move(file))
    , m_key(CHelpSchemeHandler::Instance().Add(m_file))
{
    // The window is deleted when it is closed, which drops its hold on the file. The handler then
    // stops serving that file unless another holder remains.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ui::ToQString(m_file->Title()));
    resize(900, 640);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QWidget(this);
    BuildToolBar(bar);
    layout->addWidget(bar);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    m_panes = new QTabWidget(splitter);
    // ShowPane casts its Pane value to a tab index, so these tabs must stay in this order.
    m_panes->addTab(BuildContentsPane(), Text("Contents", "目录"));
    m_panes->addTab(BuildIndexPane(), Text("Index", "索引"));
    m_panes->addTab(BuildSearchPane(), Text("Search", "搜索"));
    m_browser = new web::CBrowserControl(splitter);
    m_browser->setObjectName(QStringLiteral("topic"));
    splitter->addWidget(m_panes);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ 260, 640 });
    layout->addWidget(splitter, 1);

    m_browser->SetDocumentCompleteHandler([this](web::FrameIdentity frame, const std::string& url) {
        // Completions reported for other frames are ignored, so only pages of the frame
        // Application() names reach the history.
        if (frame == m_browser->Application())
            OnPageShown(url);
    });
    // The history is still empty here, so both buttons start disabled.
    UpdateButtons();
}

CHelpWindow::~CHelpWindow() = default;

void CHelpWindow::BuildToolBar(QWidget* bar)
{
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each button calls the given member function when clicked. Home is not kept, since only Back
    // and Forward are ever enabled or disabled.
    auto addButton = [&](const QString& text, QStyle::StandardPixmap icon, void (CHelpWindow::*action)()) {
        auto* button = new QToolButton(bar);
        button->setText(text);
        button->setIcon(style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, action] { (this->*action)(); });
        layout->addWidget(button);
        return button;
    };
    m_back = addButton(Text("Back", "后退"), QStyle::SP_ArrowBack, &CHelpWindow::GoBack);
    m_forward = addButton(Text("Forward", "前进"), QStyle::SP_ArrowForward, &CHelpWindow::GoForward);
    addButton(Text("Home", "主页"), QStyle::SP_DirHomeIcon, &CHelpWindow::GoHome);
    layout->addStretch(1);
}

QWidget* CHelpWindow::BuildContentsPane()
{
    m_contents = new QTreeWidget;
    m_contents->setObjectName(QStringLiteral("contents"));
    m_contents->setHeaderHidden(true);
    AddContentsEntries(nullptr, m_file->Contents());
    // At first only the top-level entries are expanded.
    m_contents->expandToDepth(0);
    connect(m_contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const std::string topic = TopicOf(item->data(0, TopicRole));
        // An entry whose local is empty stores an empty topic and does nothing when clicked.
        if (!topic.empty())
            ShowTopic(topic);
    });
    return m_contents;
}

void CHelpWindow::AddContentsEntries(QTreeWidgetItem* parent, const std::vector<SiteMapEntry>& entries)
{
    for (const SiteMapEntry& entry : entries) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_contents);
        item->setText(0, ui::ToQString(entry.name));
        item->setData(0, TopicRole, TopicData(CHelpFile::TopicOf(entry.local)));
        item->setIcon(
            0, style()->standardIcon(entry.children.empty() ? QStyle::SP_FileIcon : QStyle::SP_DirClosedIcon));
        AddContentsEntries(item, entry.children);
    }
}

QWidget* CHelpWindow::BuildIndexPane()
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->addWidget(new QLabel(Text("Type in the keyword to find:", "键入要查找的关键字:"), pane));
    m_indexEdit = new QLineEdit(pane);
    m_indexEdit->setObjectName(QStringLiteral("indexEdit"));
    layout->addWidget(m_indexEdit);
    m_indexList = new QListWidget(pane);
    m_indexList->setObjectName(QStringLiteral("indexList"));
    // Index keywords may nest (a keyword with sub-keywords); the list shows
    // them indented under their keyword.
    std::function<void(const std::vector<SiteMapEntry>&, int)> add = [&](const auto& entries, int depth) {
        for (const SiteMapEntry& entry : entries) {
            // Each level adds four spaces, so a sub-keyword "file" under "open" shows as "
            // file". OnIndexTyped trims these spaces before matching.
            auto* item = new QListWidgetItem(QString(depth * 4, QLatin1Char(' ')) + ui::ToQString(entry.name));
            item->setData(TopicRole, TopicData(CHelpFile::TopicOf(entry.local)));
            m_indexList->addItem(item);
            add(entry.children, depth + 1);
        }
    };
    add(m_file->Index(), 0);
    layout->addWidget(m_indexList, 1);
    auto* display = new QPushButton(Text("Display", "显示"), pane);
    layout->addWidget(display);

    connect(m_indexEdit, &QLineEdit::textEdited, this, [this](const QString& text) { OnIndexTyped(text); });
    // Enter, the Display button, and activating or double-clicking an item all open the topic of
    // the selected keyword.
    connect(m_indexEdit, &QLineEdit::returnPressed, this, [this] { OpenSelectedIndexEntry(); });
    connect(display, &QPushButton::clicked, this, [this] { OpenSelectedIndexEntry(); });
    connect(m_indexList, &QListWidget::itemActivated, this, [this] { OpenSelectedIndexEntry(); });
    connect(m_indexList, &QListWidget::itemDoubleClicked, this, [this] { OpenSelectedIndexEntry(); });
    return pane;
}

QWidget* CHelpWindow::BuildSearchPane()
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->addWidget(new QLabel(Text("Type in the word(s) to search for:", "键入要搜索的字词:"), pane));
    m_searchEdit = new QLineEdit(pane);
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    layout->addWidget(m_searchEdit);
    auto* list = new QPushButton(Text("List Topics", "列出主题"), pane);
    layout->addWidget(list);
    m_searchResults = new QListWidget(pane);
    m_searchResults->setObjectName(QStringLiteral("searchResults"));
    layout->addWidget(m_searchResults, 1);

    // The query is read from the edit when the button or Enter fires, not when the pane is built.
    auto run = [this] { Search(ui::FromQString(m_searchEdit->text())); };
    connect(list, &QPushButton::clicked, this, run);
    connect(m_searchEdit, &QLineEdit::returnPressed, this, run);
    auto open = [this](QListWidgetItem* item) {
        const std::string topic = TopicOf(item->data(TopicRole));
        if (!topic.empty())
            ShowTopic(topic);
    };
    connect(m_searchResults, &QListWidget::itemActivated, this, open);
    connect(m_searchResults, &QListWidget::itemDoubleClicked, this, open);
    return pane;
}

void CHelpWindow::ShowTopic(const std::string& topic)
{
    // An empty topic means the default topic; if that is empty too, the address ends in "/". Other
    // topics are normalized first, so "/a.html" and link forms both work.
    const std::string shown = topic.empty() ? m_file->DefaultTopic() : CHelpFile::TopicOf(topic);
    m_browser->Navigate2(CHelpSchemeHandler::TopicUrl(m_key, shown));
}

void CHelpWindow::ShowPane(Pane pane)
{
    m_panes->setCurrentIndex(static_cast<int>(pane));
    if (pane == Pane::Index)
        m_indexEdit->setFocus();
    else if (pane == Pane::Search)
        m_searchEdit->setFocus();
}

std::string CHelpWindow::CurrentTopic() const
{
    // This is empty before any page has been shown, and for addresses of other schemes.
    return CHelpSchemeHandler::TopicOfUrl(m_history.Current());
}

void CHelpWindow::LookUpKeyword(const std::string& keyword)
{
    // setText does not emit textEdited, so the type-ahead is run directly.
    m_indexEdit->setText(ui::ToQString(keyword));
    OnIndexTyped(m_indexEdit->text());
}

void CHelpWindow::Search(const std::string& query)
{
    // Filling the edit here means a search started by code shows its query in the pane too.
    m_searchEdit->setText(ui::ToQString(query));
    m_searchResults->clear();
    const std::vector<SearchHit> hits = m_file->Search(query);
    for (const SearchHit& hit : hits) {
        auto* item = new QListWidgetItem(ui::ToQString(hit.title), m_searchResults);
        item->setData(TopicRole, TopicData(hit.topic));
    }
    // The message is added only for a non-empty query. It has no flags, so it cannot be selected
    // or activated, and it carries no topic.
    if (hits.empty() && !query.empty()) {
        auto* item = new QListWidgetItem(Text("No topics found.", "未找到主题。"), m_searchResults);
        item->setFlags(Qt::NoItemFlags);
    }
}

void CHelpWindow::GoBack()
{
    const std::string url = m_history.Back();
    if (url.empty())
        return;
    // Tells OnPageShown that this page comes from the history, so it must not be visited again,
    // which would cut off the pages ahead.
    m_movingInHistory = true;
    m_browser->Navigate2(url);
    UpdateButtons();
}

void CHelpWindow::GoForward()
{
    const std::string url = m_history.Forward();
    if (url.empty())
        return;
    m_movingInHistory = true;
    m_browser->Navigate2(url);
    UpdateButtons();
}

void CHelpWindow::GoHome()
{
    ShowTopic({});
}

void CHelpWindow::OnPageShown(const std::string& url)
{
    // The flag is used up by the next completed page, whichever page that is.
    if (m_movingInHistory)
        m_movingInHistory = false;
    else
        m_history.Visit(url);
    SelectContentsEntry(CHelpSchemeHandler::TopicOfUrl(url));
    UpdateButtons();
}

void CHelpWindow::SelectContentsEntry(const std::string& topic)
{
    if (topic.empty())
        return;
    // Fragments are ignored on both sides, so "a.html#p" selects the entry for "a.html" or
    // "a.html#q". The first match in tree order wins.
    const std::string page = WithoutFragment(topic);
    for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
        if (WithoutFragment(TopicOf((*it)->data(0, TopicRole))) == page) {
            m_contents->setCurrentItem(*it);
            m_contents->scrollToItem(*it);
            return;
        }
    }
}

void CHelpWindow::OnIndexTyped(const QString& text)
{
    // Type-ahead: the first keyword that begins with what was typed.
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return;
    for (int row = 0; row < m_indexList->count(); ++row) {
        QListWidgetItem* item = m_indexList->item(row);
        // Example: typing "ope" selects the first row whose trimmed text starts with "ope", "Open"
        // or "OPEN". With no match, the selection stays as it was.
        if (item->text().trimmed().startsWith(typed, Qt::CaseInsensitive)) {
            m_indexList->setCurrentItem(item);
            m_indexList->scrollToItem(item, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void CHelpWindow::OpenSelectedIndexEntry()
{
    QListWidgetItem* item = m_indexList->currentItem();
    // Nothing happens when no row is current.
    if (!item)
        return;
    const std::string topic = TopicOf(item->data(TopicRole));
    if (!topic.empty())
        ShowTopic(topic);
}

void CHelpWindow::UpdateButtons()
{
    // This runs after every navigation so that the buttons follow the history.
    m_back->setEnabled(m_history.CanGoBack());
    m_forward->setEnabled(m_history.CanGoForward());
}

} // namespace help
