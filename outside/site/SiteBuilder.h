#pragma once

// Makes a site folder for plinth-site out of a build: the suite's
// deliverables at the addresses the suite downloads them from, the upgrade
// description made from their version records, the site's pages, a first
// news page and demonstration web reports.
//
// Pages and the description name the site by the placeholder SiteUrlMark;
// the server puts its own address there when it sends them, so a folder
// serves on any port.
//
// Given the vendor's secret key, the builder signs what an upgrade takes from
// the site, once, and writes each statement beside its file (FILE.sig, see
// common/signature/Statement.h): every deliverable by the name it is
// installed as and the version its record carries, and the description with
// an issue number (the time of signing, so a later site's is newer) and
// SiteUrlMark as its site mark. Pages and news are never signed.

#include "common/signature/Statement.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A deliverable the site offers for download.
struct SiteDeliverable {
    const char* fileName; // as the build makes it
    const char* sitePath; // inside the site folder
    const char* progId; // the component it provides; nullptr for a program
    const char* softName;
};

// A deliverable found in a build, with the version its record carries
// ("" when it has none).
struct OfferedFile {
    const SiteDeliverable* deliverable = nullptr;
    std::filesystem::path source;
    std::string version;
};

class CSiteBuilder {
public:
    static constexpr const char* SiteUrlMark = signature::SiteUrlMark;
    // Where the designer's own path goes in the upgrade description; the
    // designer replaces it before it hands the description on.
    static constexpr const char* ProgramMark = "GetPlinthRunFileName()";

    static const std::vector<SiteDeliverable>& Deliverables();

    // The deliverables found under `buildRoot` (test programs left aside).
    static std::vector<OfferedFile> FindDeliverables(const std::filesystem::path& buildRoot);

    // The suite's upgrade description offering these files: the updater in
    // the root, the designer as its program entry, each component as one
    // line. Files without a version record are not offered.
    static std::string UpgradeDescription(const std::vector<OfferedFile>& offered);

    // Fills `folder` from the build: deliverables, description and pages are
    // written afresh, and signed with `key` when one is given (statements
    // left from an earlier build are removed when none is); the news folder
    // gets a first page only while it holds none, so news put there
    // survives. False with `error` when a file cannot be written.
    static bool Build(const std::filesystem::path& buildRoot, const std::filesystem::path& folder,
        const signature::SecretKey* key, std::string& error);

    // Writes the statements of the offered files and of the description in
    // `folder` (see above), the description's with this issue.
    static bool Sign(const std::filesystem::path& folder, const std::vector<OfferedFile>& offered,
        const signature::SecretKey& key, std::uint64_t issue, std::string& error);

    // Where the description lies in a site folder.
    static constexpr const char* DescriptionPath = "Verup/VerupPlinth.xml";

private:
    static bool WriteFile(const std::filesystem::path& file, const std::string& bytes, std::string& error);
    static bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    static bool ReadFile(const std::filesystem::path& file, std::string& bytes, std::string& error);
};
