/*
 * Keeps the registered offer-wall providers apart from a list of names that ranks them, so the
 * order can change without touching the providers. addService fills both lists, while
 * setProviders, called directly or through applyConfig, replaces only the names. services and
 * preferred walk the names and resolve them with getService, so a name without a registered
 * provider is skipped. open takes the caller's provider or else the first name that resolves, and
 * logs what the provider throws instead of passing it on.
 */
#include "orvane/multiplatform/offerwall/OfferWallAPI.h"

namespace orvane {

void OfferWallAPI::addService(std::shared_ptr<OfferWallService> service) {
    if (!service)
        return;
    service->parentAPI = this;
    // The service is shared and may outlive this object; the weak token lets the slot return
    // before it touches `this`.
    std::weak_ptr<void> life = lifeToken();
    service->signalUpdateRequired.add([this, life] {
        if (life.expired())
            return;
        log().info("dispatchUpdateRequired");
        signalUpdateRequired.dispatch();
    });
    // A new provider ranks last until setProviders replaces the names.
    _providers.push_back(service->name());
    _services.push_back(std::move(service));
}

std::shared_ptr<OfferWallService> OfferWallAPI::getService(const std::string& name) const {
    for (const auto& service : _services) {
        if (service->name() == name)
            return service;
    }
    return nullptr;
}

void OfferWallAPI::setProviders(std::vector<std::string> providers) {
    log().info("providers", providers);
    _providers = std::move(providers);
}

void OfferWallAPI::applyConfig(const Value& entry, const std::string& subType) {
    if (!entry.is_object() || !entry.contains("providers") || !entry.at("providers").is_object())
        return;
    const Value& bySubType = entry.at("providers");
    const auto found = bySubType.find(subType);
    if (found == bySubType.end())
        return;
    std::vector<std::string> names;
    if (found->is_array()) {
        for (const Value& name : *found) {
            if (name.is_string())
                names.push_back(name.get<std::string>());
        }
    }
    // All or nothing: ["a", 5] gives 1 name against 2 entries, so the old order stays. A value
    // that is no array compares 0 with 1 and fails too, while an empty array passes and clears the
    // order.
    if (names.size() != (found->is_array() ? found->size() : 1)) {
        log().error("applyConfig: providers of", subType, "are not a list of names");
        return;
    }
    setProviders(std::move(names));
}

std::vector<std::shared_ptr<OfferWallService>> OfferWallAPI::services() const {
    std::vector<std::shared_ptr<OfferWallService>> ordered;
    for (const std::string& name : _providers) {
        if (auto service = getService(name))
            ordered.push_back(std::move(service));
    }
    return ordered;
}

std::shared_ptr<OfferWallService> OfferWallAPI::preferred() const {
    for (const std::string& name : _providers) {
        if (auto service = getService(name))
            return service;
    }
    return nullptr;
}

bool OfferWallAPI::isAvailable() const {
    return preferred() != nullptr;
}

void OfferWallAPI::open(const std::string& serverId, const std::string& memberId,
                        std::shared_ptr<OfferWallService> service) {
    log().info("open", serverId, memberId, service ? service->name() : "");
    if (!service)
        service = preferred();
    if (!service) {
        log().warn("open: no provider");
        return;
    }
    try {
        service->open(serverId + "-" + memberId);
    } catch (...) {
        log().error("open: failed", service->name(), Log::uncaughtText(std::current_exception()));
    }
}

Log& OfferWallAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.offerwall.OfferWallAPI"));
    return log;
}

} // namespace orvane
