// The install-source tracker: on the first launch of an installation the tracker page is asked
// once, with a plain GET, and the title it answers is kept as the install source.
#pragma once

#include "orvane/log/Log.h"
#include "orvane/multiplatform/analytics/AnalyticsService.h"
#include "orvane/promise/Deferred.h"
#include "orvane/utils/LocalData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class HttpClient;
}

namespace orvane {

class AnalyticsServiceOrvane : public AnalyticsService {
public:
    static constexpr const char* RECORD = "AnalyticsServiceOrvane";
    // The tracker's site (https, or http on this machine), without the page path.
    static constexpr const char* SITE_SETTING = "installSourceUrl";
    static constexpr const char* PAGE_PATH = "/en/mobile/tracked.php";

    // appKey: the app at the tracker, such as "pwk.playstore". The site comes from the settings.
    // Unless a record is given, the record of the shared store is opened when first needed.
    explicit AnalyticsServiceOrvane(std::string appKey, std::shared_ptr<LocalData> shared = nullptr);
    ~AnalyticsServiceOrvane() override;

    // Asks for the source and logs the outcome; nothing else.
    void trackInstall() override;
    // The kept source at once; otherwise the tracker page's title, once the device id is known,
    // kept for later calls. Calls while a request is out share it. Rejects with "request.failed".
    Promise<std::string> getOrvaneSource();

    const std::string& appKey() const { return appKey_; }
    const std::string& siteUrl() const { return siteUrl_; }
    // An address that is neither https nor http on this machine is refused (logged) and leaves none;
    // an empty one leaves none.
    void setSiteUrl(const std::string& url);

    // The text of the page's title element, entities decoded and blanks trimmed; none without one.
    static std::optional<std::string> titleOf(std::string_view html);

private:
    LocalData& record();
    void request(const Value& deviceId, const std::string& os);
    void fail(const std::string& why);
    static Log& log();

    std::string appKey_;
    std::string siteUrl_;
    std::shared_ptr<LocalData> shared_;
    std::optional<Deferred<std::string>> pending_;
    std::unique_ptr<rt::HttpClient> http_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane
