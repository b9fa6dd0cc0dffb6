// plinth-sign: how a vendor signs what its site publishes for upgrades.
//
//   plinth-sign --generate SECRET_FILE
//       makes a key pair; prints the public key (PLINTH_VENDOR_PUBLIC_KEY)
//   plinth-sign --key SECRET_FILE [--name NAME] FILE...
//       writes FILE.sig beside each FILE: a statement that FILE is the
//       upgrade file NAME (default: FILE's own name) at the version its
//       version record carries
//   plinth-sign --key SECRET_FILE --description [--issue N] FILE
//       writes FILE.sig: a statement that FILE is an upgrade description of
//       issue N (default: the time now in seconds, so a later one is newer),
//       with the site mark $(SiteUrl) when the text holds it
//
// The statements are described in common/signature/Statement.h; the site
// serves each at the file's address with ".sig" appended to the path.

#include "common/signature/Statement.h"
#include "platform/system/VersionNumbers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int Usage = 1;
constexpr int Failed = 2;

int PrintUsage()
{
    std::fprintf(stderr,
        "usage: plinth-sign --generate SECRET_FILE\n"
        "       plinth-sign --key SECRET_FILE [--name NAME] FILE...\n"
        "       plinth-sign --key SECRET_FILE --description [--issue N] FILE\n");
    return Usage;
}

bool ReadAll(const std::string& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file.flush());
}

int Generate(const char* secretPath)
{
    struct stat existing { };
    if (stat(secretPath, &existing) == 0) {
        std::fprintf(stderr, "plinth-sign: %s exists already; it is not replaced\n", secretPath);
        return Failed;
    }
    signature::KeyPair keys;
    if (!signature::GenerateKeyPair(keys)
        || !WriteAll(secretPath, signature::ToHex(keys.secretKey.data(), keys.secretKey.size()) + "\n")) {
        std::fprintf(stderr, "plinth-sign: %s cannot be written\n", secretPath);
        return Failed;
    }
    chmod(secretPath, 0600);
    std::printf("%s\n", signature::ToHex(keys.publicKey.data(), keys.publicKey.size()).c_str());
    return 0;
}

struct Request {
    std::string keyPath;
    std::string name;
    bool description = false;
    std::uint64_t issue = 0;
    std::vector<std::string> files;
};

bool ParseRequest(int argc, char** argv, Request& request)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--key" && hasValue) {
            request.keyPath = argv[++i];
        } else if (option == "--name" && hasValue) {
            request.name = argv[++i];
        } else if (option == "--description") {
            request.description = true;
        } else if (option == "--issue" && hasValue) {
            char* end = nullptr;
            request.issue = std::strtoull(argv[++i], &end, 10);
            if (*end || request.issue == 0)
                return false;
        } else if (option.starts_with("--")) {
            return false;
        } else {
            request.files.push_back(option);
        }
    }
    if (request.description && (request.files.size() != 1 || !request.name.empty()))
        return false;
    return !request.keyPath.empty() && !request.files.empty();
}

// The statement of one file; false with a message printed when it cannot be made.
bool StatementOf(
    const Request& request, const std::string& file, const std::string& bytes, signature::Statement& statement)
{
    statement.sha256 = signature::Sha256Hex(bytes);
    if (request.description) {
        statement.purpose = signature::UpgradeDescriptionPurpose;
        statement.issue = request.issue ? request.issue : static_cast<std::uint64_t>(std::time(nullptr));
        if (bytes.find(signature::SiteUrlMark) != std::string::npos)
            statement.siteMark = signature::SiteUrlMark;
        return true;
    }
    const std::optional<sys::VersionNumbers> version = sys::BytesVersionNumbers(bytes);
    if (!version) {
        std::fprintf(stderr, "plinth-sign: %s carries no version record; an upgrade file must\n", file.c_str());
        return false;
    }
    statement.purpose = signature::UpgradeFilePurpose;
    statement.name = request.name.empty() ? file.substr(file.rfind('/') + 1) : request.name;
    statement.version = sys::VersionText(*version);
    if (signature::StatementBody(statement).empty()) {
        std::fprintf(stderr, "plinth-sign: the name of %s holds control characters\n", file.c_str());
        return false;
    }
    return true;
}

int SignFiles(const Request& request)
{
    signature::SecretKey key {};
    std::string error;
    if (!signature::ReadSecretKeyFile(request.keyPath, key, error)) {
        std::fprintf(stderr, "plinth-sign: %s\n", error.c_str());
        return Failed;
    }
    int result = 0;
    for (const std::string& file : request.files) {
        std::string bytes;
        signature::Statement statement;
        const std::string sigPath = file + ".sig";
        if (!ReadAll(file, bytes)) {
            std::fprintf(stderr, "plinth-sign: %s cannot be read\n", file.c_str());
            result = Failed;
        } else if (!StatementOf(request, file, bytes, statement)) {
            result = Failed;
        } else if (!WriteAll(sigPath, signature::SignStatement(statement, key))) {
            std::fprintf(stderr, "plinth-sign: %s cannot be written\n", sigPath.c_str());
            result = Failed;
        } else {
            std::printf("%s\n", sigPath.c_str());
        }
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--generate") == 0)
        return Generate(argv[2]);
    Request request;
    if (!ParseRequest(argc, argv, request))
        return PrintUsage();
    return SignFiles(request);
}
