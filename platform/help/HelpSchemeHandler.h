#pragma once

#include "platform/web/BrowserEngine.h"

#include <map>
#include <memory>
#include <string>

namespace help {

class CHelpFile;

// Serves the entries of open help files to the browser control under
// "plinth-help://<key>/<topic>", pictures and style sheets included, so that
// relative links between a file's pages work as written. A file is served
// while some window holds it.
class CHelpSchemeHandler {
public:
    static constexpr char Scheme[] = "plinth-help";

    // The process's handler, serving the browser engine's pages from the first call on.
    static CHelpSchemeHandler& Instance();

    // Makes `file` reachable and returns the key its addresses use.
    std::string Add(const std::shared_ptr<CHelpFile>& file);
    // The address of a topic ("a.html#part") of the file with that key.
    static std::string TopicUrl(const std::string& key, const std::string& topic);
    // The topic an address of this scheme names, or empty for any other address.
    static std::string TopicOfUrl(const std::string& url);

    // The entry an address names: a missing page is a page saying so; a missing
    // picture or style sheet is not found.
    web::SchemeReply Answer(const QUrl& url) const;

private:
    CHelpSchemeHandler() = default;
    std::map<std::string, std::weak_ptr<CHelpFile>> m_files;
    unsigned m_nextKey = 1;
};

} // namespace help
