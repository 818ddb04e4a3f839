/*
 * Reads the installation's id from its local record, or draws a new one and stores it there. The
 * base is given no fallback and no time-out, so the promise waits for the record however long it
 * takes to load. The handlers in getId work on copies and a weak record pointer instead of the
 * provider itself, which may be gone when the load ends.
 */
#include "orvane/multiplatform/device/id/DeviceIdProviderInstallation.h"

#include <array>
#include <random>
#include <stdexcept>

namespace orvane {

namespace {

// Joins two draws, one as the upper 32 bits and one as the lower; the shifted value has zeros
// below, so the exclusive or merely merges them.
std::uint64_t systemBits() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace

DeviceIdProviderInstallation::DeviceIdProviderInstallation(std::shared_ptr<LocalData> record, Bits bits)
    : DeviceIDProvider(nullptr, 0, StartLater{}),
      record_(record ? std::move(record) : std::make_shared<LocalData>(RECORD_NAME)),
      bits_(bits ? std::move(bits) : Bits(systemBits)) {
    // Last in the constructor, because getId reads record_ and bits_.
    id();
}

std::string DeviceIdProviderInstallation::makeId(const Bits& bits) {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t half = 0; half < 2; ++half) {
        const std::uint64_t drawn = bits();
        // Each draw is cut up from its lowest byte: 0x1122334455667788 gives 88 77 66 55 44 33 22
        // 11.
        for (std::size_t i = 0; i < 8; ++i)
            bytes[half * 8 + i] = static_cast<std::uint8_t>(drawn >> (8 * i));
    }
    // The upper four bits of byte 6 become the version, the upper two of byte 8 the variant: 0x22
    // becomes 0x42, and 0xFF becomes 0xBF. The other 122 bits stay random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A hyphen goes in before bytes 4, 6, 8 and 10, so the draw above starts the text as
        // "88776655-4433-4211-". With the 32 digits that makes the 36 characters reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

// The UUID form is not checked, so a kept id of another shape is returned as it is and not
// replaced.
bool DeviceIdProviderInstallation::isInstallationId(const Value& id) {
    return id.is_string() && !id.get_ref<const std::string&>().empty();
}

Promise<Value> DeviceIdProviderInstallation::getId() {
    Promise<std::shared_ptr<Value>> loaded;
    try {
        // A load that throws at once is treated like one that fails later: both end in the second
        // handler, which still gives an id.
        loaded = record_->load();
    } catch (...) {
        loaded = Promise<std::shared_ptr<Value>>::rejectedWith(Reason::fromCurrentException());
    }
    // The record is held weakly: it holds the pending load, and the load holds this answer. A
    // provider gone by the time the record has loaded has no one left to answer.
    Log* logger = &log();
    std::weak_ptr<LocalData> weakRecord = record_;
    return loaded.then(
        [weakRecord, bits = bits_, logger](const std::shared_ptr<Value>& data) -> Value {
            const auto record = weakRecord.lock();
            if (!record)
                throw std::runtime_error("cancelled");
            if (data && data->is_object()) {
                if (const auto kept = data->find(ID_KEY); kept != data->end() && isInstallationId(*kept))
                    return *kept;
            }
            const std::string made = makeId(bits);
            logger->info("getId: new installation id");
            try {
                record->data()[ID_KEY] = made;
                // The write is not waited for. The id is answered straight away, and a failed save
                // costs no more than its being kept for the next start.
                record->save(false).then(
                    [logger](bool written) {
                        if (!written)
                            logger->error("getId: the installation id could not be kept");
                    },
                    [logger](const Reason& reason) {
                        logger->error("getId: the installation id could not be kept", reason.toString());
                    });
            } catch (...) {
                logger->error("getId: the installation id could not be kept",
                              Log::uncaughtText(std::current_exception()));
            }
            return Value(made);
        },
        [bits = bits_, logger](const Reason& reason) -> Value {
            logger->error("getId: the installation record could not be read", reason.toString());
            // Made without saving, so this id lasts as long as the provider's cached promise; a
            // later start that can read the record uses what is stored there.
            return Value(makeId(bits));
        });
}

Log& DeviceIdProviderInstallation::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.device.id.DeviceIdProviderInstallation"));
    return log;
}

} // namespace orvane
