#pragma once

// The element a picture item is kept as, <Cell type='picture' row col src
// data/> (attribute names in any letter case): where the picture came from
// and the picture itself (base64), and changing either.

#include <string>

namespace tessel {

class CPictureElement {
public:
    explicit CPictureElement(std::string element);

    // False when the text is not one element.
    bool IsValid() const { return m_valid; }
    // The src; empty when there is none.
    const std::string& Source() const { return m_source; }
    // The data; empty when the element does not carry its picture.
    const std::string& Data() const { return m_data; }

    // Puts the picture into the element.
    void SetData(const std::string& base64);
    // Empties the src: the element names no picture to read any more, and
    // one without data is drawn as missing.
    void ClearSource();

    const std::string& Text() const { return m_text; }

private:
    void Set(const char* name, const std::string& value);
    void Read();

    std::string m_text;
    std::string m_source;
    std::string m_data;
    bool m_valid = false;
};

} // namespace tessel
