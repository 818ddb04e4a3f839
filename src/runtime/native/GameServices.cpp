#include "runtime/native/GameServices.h"

namespace rt {

namespace {

std::shared_ptr<GameServices>& sharedSlot() {
    static std::shared_ptr<GameServices> services;
    return services;
}

} // namespace

std::shared_ptr<GameServices> GameServices::shared() {
    auto& services = sharedSlot();
    if (!services)
        services = std::make_shared<GameServices>();
    return services;
}

void GameServices::setShared(std::shared_ptr<GameServices> services) {
    sharedSlot() = std::move(services);
}

} // namespace rt
