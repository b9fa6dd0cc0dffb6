// Reads arbitrary bytes as a text body that arrives in pieces. The first
// byte chooses where the body is split; the text must be the body cut at the
// first NUL of every 1023-byte chunk, however it was split.

#include "common/http/ChunkedText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "chunked_text_fuzz: %s\n", what);
        std::abort();
    }
}

std::string Expected(std::string_view body)
{
    std::string text;
    for (std::size_t at = 0; at < body.size(); at += CChunkedText::ChunkSize) {
        const std::string_view chunk = body.substr(at, CChunkedText::ChunkSize);
        text += chunk.substr(0, chunk.find('\0'));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Piece sizes cycle through 1 .. step, so splits fall everywhere.
    const std::size_t step = data[0] + 1u;
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    CChunkedText whole;
    whole.Append(body);
    CChunkedText pieces;
    pieces.Reserve(body.size());
    std::size_t piece = 1;
    for (std::size_t at = 0; at < body.size(); at += piece, piece = piece % step + 1)
        pieces.Append(body.substr(at, piece));
    const std::string expected = Expected(body);
    Check(whole.Take() == expected, "the whole body reads wrong");
    Check(pieces.Take() == expected, "the body in pieces reads otherwise than whole");
    return 0;
}
