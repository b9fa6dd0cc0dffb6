#include "outside/tessel/chart/PictureLoader.h"

#include "common/http/VelInternet.h"
#include "outside/tessel/base/AsciiText.h"
#include "platform/ui/Text.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QUrl>

namespace tessel {
namespace {

bool StartsWith(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() && AsciiUpper(text.substr(0, prefix.size())) == AsciiUpper(prefix);
}

// The local file a path or file: URL names; empty for anything else.
QString LocalPath(const std::string& src)
{
    const QString text = ui::ToQString(src);
    if (StartsWith(src, "file:"))
        return QUrl(text).toLocalFile();
    if (text.contains(QLatin1String("://")))
        return {};
    return text;
}

} // namespace

bool CPictureLoader::ReadBytes(const std::string& src, std::string& bytes, std::string& error, CVelInternet& internet)
{
    if (StartsWith(src, "http://")) {
        int code = 0;
        bool tooLarge = false;
        const auto sink = [&bytes, &tooLarge](std::string_view piece) {
            // Checked before each piece is appended, so at most MaxBytes are kept; tooLarge tells
            // this failure apart from a network one and replaces the client's reason.
            tooLarge = static_cast<long long>(bytes.size() + piece.size()) > MaxBytes;
            if (tooLarge)
                return false;
            bytes.append(piece);
            return true;
        };
        if (!internet.FetchBody(src, sink, code, error)) {
            if (tooLarge)
                error = "the picture is larger than 32 MB";
            return false;
        }
        return true;
    }
    return ReadLocal(src, bytes, error);
}

bool CPictureLoader::ReadLocal(const std::string& src, std::string& bytes, std::string& error)
{
    const QString path = LocalPath(src);
    if (path.isEmpty()) {
        error = "only a local path, a file: URL or an http:// address can name a picture";
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = ui::FromQString(file.errorString());
        return false;
    }
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > MaxBytes) {
        error = "the picture is larger than 32 MB";
        return false;
    }
    const QByteArray read = file.readAll();
    bytes.assign(read.constData(), static_cast<std::size_t>(read.size()));
    return true;
}

bool CPictureLoader::Fetch(const std::string& src, std::string& base64, std::string& error)
{
    // Each call makes its own client; FetchThrough lets a caller supply one it can cancel.
    CVelInternet internet;
    return FetchThrough(internet, src, base64, error);
}

bool CPictureLoader::FetchThrough(
    CVelInternet& internet, const std::string& src, std::string& base64, std::string& error)
{
    std::string bytes;
    if (!ReadBytes(src, bytes, error, internet))
        return false;
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QImage image;
    // The image is decoded only to prove it can be drawn; the base64 holds the original bytes, not
    // a re-encoded image.
    if (bytes.empty() || !image.loadFromData(data)) {
        error = "it is not a picture the grid can show";
        return false;
    }
    base64 = data.toBase64().toStdString();
    return true;
}

QImage CPictureLoader::Decode(const std::string& base64)
{
    // AbortOnBase64DecodingErrors makes bad base64 yield no bytes, so the result is a null image.
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray(base64.data(), static_cast<qsizetype>(base64.size())), QByteArray::AbortOnBase64DecodingErrors);
    QImage image;
    if (decoded)
        image.loadFromData(*decoded);
    return image;
}

QImage CPictureLoader::LoadLocal(const std::string& src)
{
    const QString path = LocalPath(src);
    QImage image;
    if (!path.isEmpty() && QFile(path).size() <= MaxBytes)
        image.load(path);
    return image;
}

} // namespace tessel
