/*
 * Turns the outcome of the share sheet into a promise. share checks for support, registers a
 * listener and only then opens the sheet; the listener removes itself, resolves on a completed
 * outcome and rejects as cancelled on any other. The ids in listeners_ let dispose drop the
 * listeners still waiting, without settling their promises.
 */
#include "orvane/multiplatform/share/ShareAPIMobile.h"

#include "orvane/Err.h"

namespace orvane {

ShareAPIMobile::ShareAPIMobile(std::shared_ptr<rt::ShareSheet> sheet) : sheet_(std::move(sheet)) {}

ShareAPIMobile::~ShareAPIMobile() {
    if (!disposed())
        dispose();
}

// A missing sheet and one that throws both count as unsupported, so share rejects instead of
// throwing.
bool ShareAPIMobile::isSupported() {
    try {
        return sheet_ && sheet_->isSupported();
    } catch (...) {
        log().error("isSupported: failed", Log::uncaughtText(std::current_exception()));
        return false;
    }
}

void ShareAPIMobile::stopListening(rt::SlotId id) {
    // No null check is needed on the sheet: an id enters the set only after isSupported has found
    // one.
    if (listeners_.erase(id) != 0)
        sheet_->removeOutcomeListener(id);
}

Promise<bool> ShareAPIMobile::share(const std::string& message, const std::optional<std::string>& url,
                                    std::shared_ptr<const rt::BitmapData> bitmapData) {
    const bool supported = isSupported();
    log().info("share", message, url.value_or(""), bitmapData ? "with an image" : "without an image",
               "supported:", supported);
    if (!supported) {
        log().error("share: not supported");
        return Promise<bool>::rejectedWith(std::string(Err::CANCELLED));
    }
    Deferred<bool> done;
    std::weak_ptr<void> life = lifeToken();
    // Filled in after registration, so that the listener can find its own id.
    auto id = std::make_shared<rt::SlotId>(0);
    *id = sheet_->addOutcomeListener([this, life, done, id](const rt::ShareSheet::Outcome& outcome) {
        if (life.expired())
            return;
        stopListening(*id);
        if (outcome.kind == rt::ShareSheet::Outcome::Kind::Completed) {
            log().info("share: success");
            done.resolve(true);
            return;
        }
        log().warn("share: failed or cancelled", outcome.error);
        done.reject(std::string(Err::CANCELLED));
    });
    listeners_.insert(*id);
    try {
        // "Hi" with the link "L" is shared as "Hi L"; an empty link counts as none and adds no
        // trailing blank.
        sheet_->share(url && !url->empty() ? message + " " + *url : message, std::move(bitmapData));
    } catch (...) {
        stopListening(*id);
        log().warn("share: failed or cancelled", Log::uncaughtText(std::current_exception()));
        done.reject(std::string(Err::CANCELLED));
    }
    return done.promise();
}

void ShareAPIMobile::dispose() {
    while (!listeners_.empty())
        stopListening(*listeners_.begin());
    ShareAPI::dispose();
}

Log& ShareAPIMobile::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.share.ShareAPIMobile"));
    return log;
}

} // namespace orvane
