/*
 * Stores an item's address and settings, and tells HTTP addresses from file paths by the current
 * url_, which a retry may have replaced.
 */
#include "orvane/loading/LoaderItem.h"

#include "orvane/loading/LoaderQueue.h"

namespace orvane {

LoaderItem::LoaderItem(std::string url, Settings settings) : url_(std::move(url)), settings_(std::move(settings)) {}

bool LoaderItem::isHttp() const {
    return LoaderQueue::isHttpAddress(url_);
}

} // namespace orvane
