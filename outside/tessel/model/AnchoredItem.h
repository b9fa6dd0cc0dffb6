#pragma once

// Something placed on a cell beside its text: a picture or a chart. Each is
// kept as the XML element that describes it (for a chart, the whole element
// with its series), so the model keeps what it does not draw itself. Rows
// and columns move with structure changes; an item whose cell is deleted goes.

#include <string>

namespace tessel {

struct AnchoredItem {
    std::string kind; // "picture", "chart", ...
    int row = 0;
    int col = 0;
    std::string xml; // code page 936

    friend bool operator==(const AnchoredItem&, const AnchoredItem&) = default;
};

} // namespace tessel
