#pragma once

// Reads the picture a picture cell names: a local path, a file: URL or an
// http:// address (fetched with the suite's HTTP client). The picture is
// checked to be one the grid can draw and handed back as base64 text, which
// the report then keeps, so a saved report needs neither the file nor the
// address again.

#include <string>

class CVelInternet;
class QImage;

namespace tessel {

class CPictureLoader {
public:
    // Larger pictures are refused.
    static constexpr long long MaxBytes = 32LL * 1024 * 1024;

    // False with the reason in `error` when the picture cannot be read or drawn.
    static bool Fetch(const std::string& src, std::string& base64, std::string& error);
    // The same, an http:// address fetched through `internet` (which may be
    // cancelled and followed from another thread).
    static bool FetchThrough(CVelInternet& internet, const std::string& src, std::string& base64, std::string& error);
    // The picture of base64 text; a null image when it is not one.
    static QImage Decode(const std::string& base64);
    // The picture of a local path or file: URL (for items kept without their data).
    static QImage LoadLocal(const std::string& src);
    // The bytes of a local path or file: URL (at most MaxBytes), never fetched from the network.
    static bool ReadLocal(const std::string& src, std::string& bytes, std::string& error);

private:
    static bool ReadBytes(const std::string& src, std::string& bytes, std::string& error, CVelInternet& internet);
};

} // namespace tessel
