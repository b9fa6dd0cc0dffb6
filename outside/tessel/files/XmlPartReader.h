#pragma once

// A streaming walk over one XML part of a zip-packed document (workbooks,
// spreadsheet documents) that refuses elements nested deeper than its
// reader allows and stops at the first error (a part cut short is one).

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <string>

namespace tessel {

inline std::string XmlUtf8(QStringView text)
{
    return text.toUtf8().toStdString();
}

class CXmlPartReader {
public:
    CXmlPartReader(const std::string& xml, int maxDepth)
        : m_bytes(QByteArray::fromStdString(xml))
        , m_xml(m_bytes)
        , m_maxDepth(maxDepth)
    {
    }

    // The next start element, or false at the end (or an error).
    bool NextStart()
    {
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (++m_depth > m_maxDepth) {
                    m_xml.raiseError(QStringLiteral("elements nest too deeply"));
                    return false;
                }
                return true;
            }
            if (token == QXmlStreamReader::EndElement)
                --m_depth;
        }
        return false;
    }
    // The next child element of the element at `parentDepth` (the depth
    // Depth() gave at its start), or false at that element's end.
    bool NextChild(int parentDepth)
    {
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (++m_depth > m_maxDepth) {
                    m_xml.raiseError(QStringLiteral("elements nest too deeply"));
                    return false;
                }
                return true;
            }
            if (token == QXmlStreamReader::EndElement && --m_depth < parentDepth)
                return false;
        }
        return false;
    }
    // The text of the current element (its child elements' texts too).
    QString Text()
    {
        QString text = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
        --m_depth;
        return text;
    }
    QStringView Name() const { return m_xml.name(); }
    QStringView Attribute(const char* name) const { return m_xml.attributes().value(QLatin1String(name)); }
    int Depth() const { return m_depth; }
    bool Failed() const { return m_xml.hasError(); }
    std::string Error() const { return XmlUtf8(m_xml.errorString()); }

private:
    QByteArray m_bytes;
    QXmlStreamReader m_xml;
    int m_maxDepth;
    int m_depth = 0;
};

} // namespace tessel
