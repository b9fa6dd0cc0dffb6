/*
 * Holds the one process-wide drawer that turns anchored items into images, behind a mutex. Install
 * replaces it, and Draw copies it under the lock before using it.
 */
#include "outside/tessel/files/ItemImages.h"

#include <mutex>

namespace tessel {

namespace {

struct InstalledDrawer {
    std::mutex mutex;
    CItemImages::Drawer drawer;
};

InstalledDrawer& Current()
{
    static InstalledDrawer current;
    return current;
}

} // namespace

void CItemImages::Install(Drawer drawer)
{
    std::lock_guard lock(Current().mutex);
    Current().drawer = std::move(drawer);
}

bool CItemImages::Installed()
{
    std::lock_guard lock(Current().mutex);
    return static_cast<bool>(Current().drawer);
}

bool CItemImages::Draw(const AnchoredItem& item, int width, int height, ItemImage& image)
{
    // The drawer is copied under the lock and then called outside it, so a slow draw holds no lock
    // while another thread installs a drawer.
    Drawer drawer;
    {
        std::lock_guard lock(Current().mutex);
        drawer = Current().drawer;
    }
    image = {};
    // Fails with no drawer, a zero or negative size, a drawer that refuses, or a drawer that fills
    // no bytes. The image is always cleared first.
    return drawer && width > 0 && height > 0 && drawer(item, width, height, image) && !image.bytes.empty();
}

} // namespace tessel
