// The system share sheet through the share-sheet extension.
#pragma once

#include "orvane/multiplatform/share/ShareAPI.h"
#include "runtime/native/ShareSheet.h"

#include <set>

namespace orvane {

class ShareAPIMobile : public ShareAPI {
public:
    explicit ShareAPIMobile(std::shared_ptr<rt::ShareSheet> sheet = rt::ShareSheet::shared());
    ~ShareAPIMobile() override;

    bool isSupported() override;
    // Shares the message, followed by a blank and the link when there is one.
    Promise<bool> share(const std::string& message, const std::optional<std::string>& url = std::nullopt,
                        std::shared_ptr<const rt::BitmapData> bitmapData = nullptr) override;
    // Stops waiting for the share sheet.
    void dispose() override;

protected:
    Log& log() const override;

private:
    void stopListening(rt::SlotId id);

    std::shared_ptr<rt::ShareSheet> sheet_;
    std::set<rt::SlotId> listeners_;
};

} // namespace orvane
