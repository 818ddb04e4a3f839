#include "orvane/multiplatform/device/DeviceAPIPlayStore.h"

#include "orvane/multiplatform/device/id/DeviceIdProviderAdvertisingId.h"

namespace orvane {

DeviceAPIPlayStore::DeviceAPIPlayStore(std::shared_ptr<rt::DeviceExtension> stage, std::string playstoreId,
                                       std::string subType)
    : DeviceAPIAndroid(stage, TYPE, std::move(subType), playstoreId), playstoreId_(std::move(playstoreId)),
      installationId_(
          std::make_shared<DeviceIdProviderInstallation>(getLocalData(DeviceIdProviderInstallation::RECORD_NAME))) {
    idProvider = std::make_shared<DeviceIdProviderAdvertisingId>(installationId_, this->stage());
}

void DeviceAPIPlayStore::goToStore() {
    if (playstoreId_.empty()) {
        log().error("goToStore: no playstoreId id");
        return;
    }
    try {
        if (!stage() || !stage()->openUrl("market://details?id=" + playstoreId_))
            log().error("goToStore: the store page was not opened");
    } catch (...) {
        log().error("goToStore: failed", Log::uncaughtText(std::current_exception()));
    }
}

Log& DeviceAPIPlayStore::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.device.DeviceAPIPlayStore"));
    return log;
}

} // namespace orvane
