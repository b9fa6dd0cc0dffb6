// plinth-sign: how an operator signs what the vendor site publishes.
//
//   plinth-sign --generate SECRET_FILE      make a key pair; prints the public key
//   plinth-sign --key SECRET_FILE FILE...   write FILE.sig beside each FILE
//
// A .sig file holds the signature as 128 hex digits on one line; the site
// serves it at the file's address with ".sig" appended to the path.

#include "common/signature/Ed25519.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int Usage = 1;
constexpr int Failed = 2;

int PrintUsage()
{
    std::fprintf(stderr,
        "usage: plinth-sign --generate SECRET_FILE\n"
        "       plinth-sign --key SECRET_FILE FILE...\n");
    return Usage;
}

bool ReadAll(const char* path, std::string& bytes)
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

int SignFiles(const char* secretPath, int count, char** files)
{
    signature::SecretKey key {};
    std::string error;
    if (!signature::ReadSecretKeyFile(secretPath, key, error)) {
        std::fprintf(stderr, "plinth-sign: %s\n", error.c_str());
        return Failed;
    }
    int result = 0;
    for (int i = 0; i < count; ++i) {
        std::string bytes;
        const std::string sigPath = std::string(files[i]) + ".sig";
        if (!ReadAll(files[i], bytes)) {
            std::fprintf(stderr, "plinth-sign: %s cannot be read\n", files[i]);
            result = Failed;
        } else if (!WriteAll(sigPath, signature::Sign(bytes, key) + "\n")) {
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
    if (argc >= 4 && std::strcmp(argv[1], "--key") == 0)
        return SignFiles(argv[2], argc - 3, argv + 3);
    return PrintUsage();
}
