// The device id that never fails: a random id (UUID version 4) made at the first start of this
// installation and kept in a local record, so no two devices share an id.
#pragma once

#include "orvane/multiplatform/device/id/DeviceIDProvider.h"
#include "orvane/utils/LocalData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace orvane {

class DeviceIdProviderInstallation : public DeviceIDProvider {
public:
    static constexpr const char* RECORD_NAME = "installation";
    static constexpr const char* ID_KEY = "id";

    // 64 random bits per call.
    using Bits = std::function<std::uint64_t()>;

    // Without a record, the local record RECORD_NAME of the shared store; without bits, the
    // system's entropy source (a seeded stream could hand two devices the same id).
    explicit DeviceIdProviderInstallation(std::shared_ptr<LocalData> record = nullptr, Bits bits = {});

    // 32 lower-case hex digits in the 8-4-4-4-12 form, version 4, variant 1.
    static std::string makeId(const Bits& bits);
    // A non-empty text.
    static bool isInstallationId(const Value& id);

protected:
    // The kept id once the record has loaded, or a new one kept now. A record that cannot be read
    // or written is logged; the new id still serves this run, and nothing stored is overwritten
    // after a failed read.
    Promise<Value> getId() override;
    bool isValidId(const Value& id) const override { return isInstallationId(id); }
    Log& log() const override;

private:
    std::shared_ptr<LocalData> record_;
    Bits bits_;
};

} // namespace orvane
