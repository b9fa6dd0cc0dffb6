/*
 * Converts between command-line text and argument vectors. A scanner walks the text once: it reads
 * the program name by simpler rules, then each blank-separated argument with the quote and
 * backslash rules, copying double-byte characters whole. Separately, arguments are packed as
 * blank-separated lowercase hex so they pass through text unchanged. This process's own arguments
 * are read from /proc/self/cmdline.
 */
#include "platform/system/CommandLine.h"

#include "platform/base/AnsiText.h"

#include <fstream>
#include <iterator>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

class CommandLineScanner {
public:
    explicit CommandLineScanner(std::string_view text)
        : m_text(text)
    {
    }

    std::vector<std::string> Split()
    {
        std::vector<std::string> arguments;
        // The program name is read even when the text is empty, so the vector always has at least
        // one entry.
        arguments.push_back(ProgramName());
        while (true) {
            SkipBlanks();
            if (AtEnd())
                break;
            arguments.push_back(Argument());
        }
        return arguments;
    }

private:
    bool AtEnd() const { return m_position >= m_text.size(); }
    char Peek(std::size_t ahead = 0) const
    {
        return m_position + ahead < m_text.size() ? m_text[m_position + ahead] : '\0';
    }

    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(Peek()))
            ++m_position;
    }

    // Copies one character, both bytes of a double-byte character.
    void CopyCharacter(std::string& out)
    {
        // A lead byte that is the text's last byte is copied alone.
        if (base::IsLeadByte(Peek()) && m_position + 1 < m_text.size())
            out += m_text[m_position++];
        out += m_text[m_position++];
    }

    std::string ProgramName()
    {
        std::string name;
        bool quoted = false;
        while (!AtEnd() && (quoted || !IsBlank(Peek()))) {
            if (Peek() == '"') {
                quoted = !quoted;
                ++m_position;
            } else {
                CopyCharacter(name);
            }
        }
        return name;
    }

    std::string Argument()
    {
        std::string argument;
        bool quoted = false;
        while (!AtEnd() && (quoted || !IsBlank(Peek()))) {
            std::size_t backslashes = 0;
            // The whole run of backslashes is counted before deciding, since its meaning depends
            // on what follows. Peek returns '\0' past the end, so a run at the very end counts as
            // not before a quote.
            while (Peek(backslashes) == '\\' && m_position + backslashes < m_text.size())
                ++backslashes;
            if (backslashes && Peek(backslashes) != '"') {
                argument.append(backslashes, '\\');
                m_position += backslashes;
                continue;
            }
            m_position += backslashes;
            // Example: three backslashes and a quote give one backslash and a literal quote, with
            // quoting unchanged; two backslashes give one backslash, and the quote then toggles
            // quoting.
            argument.append(backslashes / 2, '\\');
            if (backslashes % 2) {
                argument += '"';
                ++m_position;
            } else if (Peek() == '"') {
                // Outside quotes, "" toggles quoting twice and adds nothing, but the argument is
                // still pushed, so x "" gives x and an empty argument.
                if (quoted && Peek(1) == '"') {
                    argument += '"';
                    m_position += 2;
                } else {
                    quoted = !quoted;
                    ++m_position;
                }
            } else {
                CopyCharacter(argument);
            }
        }
        return argument;
    }

    std::string_view m_text;
    std::size_t m_position = 0;
};

} // namespace

namespace sys {

std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    return CommandLineScanner(commandLine).Split();
}

std::string EncodeArguments(const std::vector<std::string>& arguments)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty())
            text += ' ';
        // An empty argument is written as "-" so that it keeps its place.
        if (argument.empty())
            text += '-';
        // Example: {"ab", ""} encodes as "6162 -".
        for (const char c : argument) {
            text += Digits[static_cast<unsigned char>(c) >> 4];
            text += Digits[static_cast<unsigned char>(c) & 0x0F];
        }
    }
    return text;
}

std::vector<std::string> DecodeArguments(std::string_view text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    std::vector<std::string> arguments;
    // A trailing blank, an empty piece between blanks, an odd-length piece or any character
    // outside 0-9 and a-f rejects the whole text. An empty text gives an empty vector, the same as
    // the encoding of no arguments.
    if (text.ends_with(' '))
        return arguments;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        std::string argument;
        if (piece != "-") {
            if (piece.empty() || piece.size() % 2 != 0)
                return {};
            for (std::size_t i = 0; i < piece.size(); i += 2) {
                const int high = digit(piece[i]);
                const int low = digit(piece[i + 1]);
                if (high < 0 || low < 0)
                    return {};
                argument += static_cast<char>(high * 16 + low);
            }
        }
        arguments.push_back(std::move(argument));
        start = end + 1;
    }
    return arguments;
}

std::vector<std::string> OwnArguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    // The file separates arguments with NUL and ends each with one, so skipping past the first NUL
    // drops the program name. An unreadable file reads as an empty string and gives no arguments.
    std::size_t start = all.find('\0');
    if (start == std::string::npos)
        return arguments;
    for (++start; start < all.size();) {
        const std::size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return arguments;
}

} // namespace sys
