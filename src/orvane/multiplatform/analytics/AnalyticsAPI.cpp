/*
 * Fans each report out to the added providers in order, and derives the one-time reports from
 * counters kept in a LocalData record. Reports go through each(), which keeps one throwing
 * provider from stopping the others. launch, login and purchase revenue also step a stored counter
 * through count(), and the new number decides whether an install, registration, NAU or NAPU report
 * follows. Disposal first stops the providers, then disposes them, then the base.
 */
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"

namespace orvane {

AnalyticsAPI::AnalyticsAPI(std::shared_ptr<LocalData> shared) : shared_(std::move(shared)) {}

AnalyticsAPI::~AnalyticsAPI() = default;

void AnalyticsAPI::addService(std::shared_ptr<AnalyticsService> service) {
    if (!service)
        throw std::logic_error("addService: no service");
    // Set before the append, so a provider that each() reaches already knows its hub.
    service->parentAPI = this;
    services_.push_back(std::move(service));
}

void AnalyticsAPI::each(const char* operation, const std::function<void(AnalyticsService&)>& call) {
    // Index-based: a provider may add another while being served.
    for (std::size_t i = 0; i < services_.size(); ++i) {
        // A copy of the pointer, not a reference into the list: if the call adds a provider, the
        // vector may reallocate and a reference would dangle.
        const auto service = services_[i];
        try {
            call(*service);
        } catch (...) {
            log().error(std::string(operation) + ": service failed", Log::uncaughtText(std::current_exception()));
        }
    }
}

LocalData& AnalyticsAPI::shared() {
    if (!shared_)
        shared_ = std::make_shared<LocalData>(RECORD);
    return *shared_;
}

// A missing counter starts at 0, so the first call returns 1; a stored 4 is written back as 5 and
// 5 is returned. A stored -3 or "7" is logged and replaced by 1, which makes the caller send its
// first-time report again.
std::uint64_t AnalyticsAPI::count(const char* counter) {
    LocalData& record = shared();
    Value& data = record.data();
    std::uint64_t value = 0;
    if (data.contains(counter)) {
        const Value& stored = data[counter];
        // The number may be held signed or unsigned. A negative one must be ruled out before the
        // cast, which would turn -1 into a huge count.
        if (stored.is_number_unsigned())
            value = stored.get<std::uint64_t>();
        else if (stored.is_number_integer() && stored.get<std::int64_t>() >= 0)
            value = static_cast<std::uint64_t>(stored.get<std::int64_t>());
        else
            log().error(std::string("count: stored ") + counter + " is not a count, counting from 0");
    }
    data[counter] = ++value;
    record.save();
    return value;
}

void AnalyticsAPI::addParameter(const std::string& name, const Value& value) {
    log().info("addParameter:", name, value);
    each("addParameter", [&](AnalyticsService& service) { service.addParameter(name, value); });
}

void AnalyticsAPI::launch(const Value& build) {
    // Comes first, so that providers already hold the build when trackLaunch reaches them.
    addParameter("build", build);
    each("trackLaunch", [](AnalyticsService& service) { service.trackLaunch(); });
    const auto visits = count("visits");
    log().info("launch: visits", visits);
    if (visits == 1)
        each("trackInstall", [](AnalyticsService& service) { service.trackInstall(); });
}

void AnalyticsAPI::login(const std::string& serverId, const std::string& memberId, const std::string& deviceId) {
    // Leaves before anything is counted, so an incomplete login does not use up the first or
    // second one.
    if (serverId.empty() || memberId.empty())
        return;
    addParameter("serverId", serverId);
    addParameter("memberId", memberId);
    if (!deviceId.empty())
        addParameter("deviceId", deviceId);
    each("trackLogin", [](AnalyticsService& service) { service.trackLogin(); });
    // The counter belongs to the device, not to the member: if one member logs in and then
    // another, the second login gives 2 and reports NAU. From 3 on only the login itself is
    // reported.
    const auto logins = count("logins");
    log().info("login: logins", logins);
    if (logins == 1)
        each("trackRegistration", [](AnalyticsService& service) { service.trackRegistration(); });
    else if (logins == 2)
        each("trackNAU", [](AnalyticsService& service) { service.trackNAU(); });
}

void AnalyticsAPI::page(const std::string& page) {
    log().info("page:", page);
    each("trackPage", [&](AnalyticsService& service) { service.trackPage(page); });
}

void AnalyticsAPI::event(const std::string& category, const std::string& name, const Value& data) {
    log().info("event:", category, name, data);
    each("trackEvent", [&](AnalyticsService& service) { service.trackEvent(category, name, data); });
}

void AnalyticsAPI::click(const std::string& type) {
    log().info("click:", type);
    each("trackClick", [&](AnalyticsService& service) { service.trackClick(type); });
}

void AnalyticsAPI::revenue(const std::string& type, double cents, const Value& data, bool isPurchase) {
    log().info("revenue:", type, cents, data, isPurchase);
    each("trackRevenue", [&](AnalyticsService& service) { service.trackRevenue(type, cents, data); });
    // Other revenue has reached the providers by now, but must not step the counter, or the first
    // real purchase would no longer count as 1.
    if (!isPurchase)
        return;
    if (count("purchases") == 1)
        each("trackNAPU", [](AnalyticsService& service) { service.trackNAPU(); });
}

void AnalyticsAPI::time(const std::string& type, std::uint64_t time) {
    log().info("time:", type, time);
    each("trackTime", [&](AnalyticsService& service) { service.trackTime(type, time); });
}

void AnalyticsAPI::error(const std::string& type, bool fatal) {
    log().info("error:", type, fatal);
    each("trackError", [&](AnalyticsService& service) { service.trackError(type, fatal); });
}

void AnalyticsAPI::stop() {
    each("stop", [](AnalyticsService& service) { service.stop(); });
}

void AnalyticsAPI::dispose() {
    // All providers are stopped before the first one is disposed.
    stop();
    for (std::size_t i = 0; i < services_.size(); ++i) {
        // Each provider has its own try, so one failing disposal skips neither the rest nor the
        // base's disposal below.
        try {
            services_[i]->dispose();
        } catch (...) {
            log().error("dispose: couldn't dispose service", Log::uncaughtText(std::current_exception()));
        }
    }
    ExternalBaseAPI::dispose();
}

Log& AnalyticsAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.analytics.AnalyticsAPI"));
    return log;
}

} // namespace orvane
