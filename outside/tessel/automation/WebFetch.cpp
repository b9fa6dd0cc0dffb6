/*
 * Fetches report text and pictures on the worker thread, each through a new CVelInternet that
 * follows the shared progress. Report reads the text into a report and then fills in the pictures
 * it names without data, but only from the report's own origin; it counts the refused and failed
 * pictures and describes them in notes. Pictures gives the same origin rule as a callback for XML
 * import.
 */
#include "outside/tessel/automation/WebFetch.h"

#include "common/http/VelInternet.h"
#include "outside/tessel/automation/ContentOrigin.h"
#include "outside/tessel/automation/TransferProgress.h"
#include "outside/tessel/chart/PictureElement.h"
#include "outside/tessel/chart/PictureLoader.h"
#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/model/Report.h"

#include <vector>

namespace tessel {
namespace {

// Begin restarts the byte count, so the progress window shows each picture's own address and
// bytes.
bool FetchPicture(const std::string& src, CTransferProgress& progress, std::string& data, std::string& error)
{
    progress.Begin(src);
    CVelInternet internet;
    progress.Follow(internet);
    return CPictureLoader::FetchThrough(internet, src, data, error);
}

std::string Count(int count, const char* one, const char* several)
{
    // Count(1, "picture", "pictures") gives "1 picture"; Count(3, ...) gives "3 pictures".
    return std::to_string(count) + " " + (count == 1 ? one : several);
}

} // namespace

bool CWebFetch::Text(const std::string& url, CTransferProgress& progress, std::string& text, std::string& error)
{
    progress.Begin(url);
    CVelInternet internet;
    progress.Follow(internet);
    int code = 0;
    std::string reason;
    // The text is cleared first, so a failed fetch leaves it empty.
    text.clear();
    if (internet.FetchText(url, text, code, reason))
        return true;
    // The code is not used here; the error is the url and the reason.
    error = url + ": " + reason;
    return false;
}

FileResult CWebFetch::Report(const std::string& url, CTransferProgress& progress, CReport& report, std::string& notes)
{
    std::string text;
    std::string error;
    if (!Text(url, progress, text, error))
        return FileResult::Failure(error);
    // A read failure is returned as it is, and no pictures are fetched.
    if (FileResult read = CReportFiles::Read(text, url, report); !read)
        return read;

    CContentOrigin origin;
    // MayFetch judges each picture source against the address the report came from.
    origin.SetLoaded(url);
    // The items are changed on a copy and put back only if at least one of them changed.
    std::vector<AnchoredItem> items = report.Items();
    int refused = 0;
    int failed = 0;
    bool changed = false;
    for (AnchoredItem& item : items) {
        if (item.kind != "picture")
            continue;
        CPictureElement picture(item.xml);
        // Invalid pictures, pictures that already carry data and pictures without a source are
        // skipped.
        if (!picture.IsValid() || !picture.Data().empty() || picture.Source().empty())
            continue;
        std::string data;
        std::string reason;
        if (!origin.MayFetch(picture.Source())) {
            picture.ClearSource();
            ++refused;
            // An element that cannot be changed is not kept at all.
            if (!picture.Source().empty())
                item.kind.clear();
        } else if (FetchPicture(picture.Source(), progress, data, reason)) {
            picture.SetData(data);
        } else {
            // A cancel abandons the whole report, while any other failure is counted and leaves
            // the item as it was.
            if (progress.Cancelled())
                return FileResult::Failure(url + ": cancelled");
            ++failed;
            continue;
        }
        item.xml = picture.Text();
        changed = true;
    }
    if (changed) {
        std::erase_if(items, [](const AnchoredItem& item) { return item.kind.empty(); });
        report.ReplaceItems(std::move(items));
    }
    notes.clear();
    if (refused > 0)
        notes = "A report from " + origin.Origin()
            + " may show pictures only from there: " + Count(refused, "picture was", "pictures were") + " left out.";
    // The second sentence is joined to the first with a space only if there is a first.
    if (failed > 0)
        notes += std::string(notes.empty() ? "" : " ") + Count(failed, "picture", "pictures") + " of " + url
            + " could not be fetched.";
    return FileResult::Success();
}

CCellDataImport::PictureFetch CWebFetch::Pictures(const CContentOrigin& origin, CTransferProgress& progress)
{
    // The origin is copied into the callback but the progress is held by reference, so the
    // progress must outlive every fetch that uses the callback.
    return [origin, &progress](const std::string& src, std::string& data, std::string& error) {
        if (!origin.MayFetch(src)) {
            error = "a report from " + origin.Origin() + " may fetch pictures only from there";
            return false;
        }
        return FetchPicture(src, progress, data, error);
    };
}

} // namespace tessel
