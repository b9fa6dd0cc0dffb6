#pragma once

// The designer's side of upgrades. It makes sure the upgrade component
// Mendor.Verup is there (downloading and registering it when not), tells it
// what the suite consists of, and hands it an upgrade description:
//
//   UpgradeSuite        the full-suite upgrade of the menu command "Auto verup
//                       software..." (and of the grid-missing prompt), on the
//                       user-interface thread; shows its own messages.
//   CheckServerUpgrade  the upgrade the vendor site describes, run by the
//                       background check; silent unless the upgrade component
//                       cannot be installed.
//
// Each run makes its own component object and lets it go at the end.

#include <string>

class CLateBoundObject;

class CUpgradeClient {
public:
    // How long the registration of a downloaded upgrade component may take.
    static constexpr unsigned RegistrationTimeoutMilliseconds = 30000;

    // 1 when the upgrade went to the updater (or the component failed in a
    // way that cannot be told apart), 0 when nothing happened.
    static int UpgradeSuite();
    // 1 when an upgrade went to the updater, 0 otherwise; an empty url is 0 at once.
    static int CheckServerUpgrade(const std::string& url);
    // True when object holds a created Mendor.Verup.
    static bool EnsureUpgradeComponent(CLateBoundObject& object);
    // 1: the upgrade component is missing; 2: nothing to upgrade. From any thread.
    static void ShowUpgradeMessage(int code);

    // The designer's own full file name.
    static std::string OwnFileName();
    // Downloads url into path when the vendor's signed statement names it by
    // path's file name at the version its own record says, and it is not
    // older than the file at path (or the local profile accepts unsigned
    // upgrades or downgrades); false otherwise, and path is left as it was.
    // A body longer than MaxComponentSize stops the download at once.
    static bool DownloadVerified(const std::string& url, const std::string& path);
    static constexpr std::size_t MaxComponentSize = 64 * 1024 * 1024;
    // Replaces every "GetPlinthRunFileName()" of a site's description by the
    // designer's file name.
    static std::string ExpandRunFileName(std::string text, const std::string& program);
    // Runs "regsvr /s path" and waits for it, at most the timeout; true when
    // it ended with status 0.
    static bool RegisterComponent(const std::string& path);
};
