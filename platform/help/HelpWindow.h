#pragma once

// The help viewer's window: the help file's contents, index and full-text
// search in tabs on the left, the topic in a browser control on the right,
// and back, forward and home buttons above.

#include "platform/help/HelpHistory.h"

#include <QWidget>

#include <memory>
#include <string>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace web {
class CBrowserControl;
}

namespace help {

class CHelpFile;
struct SiteMapEntry;

class CHelpWindow : public QWidget {
public:
    // The tabs of the navigation pane, in their order.
    enum class Pane { Contents = 0, Index = 1, Search = 2 };

    explicit CHelpWindow(std::shared_ptr<CHelpFile> file);
    ~CHelpWindow() override;

    const CHelpFile& File() const { return *m_file; }
    // Shows a topic ("a.html", "b/c.html#part"); an empty topic is the file's
    // default topic.
    void ShowTopic(const std::string& topic);
    void ShowPane(Pane pane);
    // The topic of the page shown (after it has loaded), or empty.
    std::string CurrentTopic() const;
    // Types `keyword` into the index pane and selects the first keyword that
    // begins with it.
    void LookUpKeyword(const std::string& keyword);
    // Shows the hits for `query` in the search pane.
    void Search(const std::string& query);

    void GoBack();
    void GoForward();
    void GoHome();

private:
    void BuildToolBar(QWidget* bar);
    QWidget* BuildContentsPane();
    QWidget* BuildIndexPane();
    QWidget* BuildSearchPane();
    void AddContentsEntries(QTreeWidgetItem* parent, const std::vector<SiteMapEntry>& entries);
    void OnPageShown(const std::string& url);
    void SelectContentsEntry(const std::string& topic);
    void OnIndexTyped(const QString& text);
    void OpenSelectedIndexEntry();
    void UpdateButtons();

    std::shared_ptr<CHelpFile> m_file;
    std::string m_key;
    CHelpHistory m_history;
    bool m_movingInHistory = false;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QTabWidget* m_panes = nullptr;
    QTreeWidget* m_contents = nullptr;
    QLineEdit* m_indexEdit = nullptr;
    QListWidget* m_indexList = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QListWidget* m_searchResults = nullptr;
    web::CBrowserControl* m_browser = nullptr;
};

} // namespace help
