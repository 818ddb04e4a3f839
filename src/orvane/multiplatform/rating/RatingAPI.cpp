/*
 * Keeps the player's answers to the rating question in one stored record and derives from it
 * whether the question may be put again. show asks through the device's option list, maps the
 * chosen label to one of three fixed answers and hands that to saveSelectedOption, which reports
 * it, changes the record and saves it. canRate only reads the same record, and show does not
 * consult it.
 */
#include "orvane/multiplatform/rating/RatingAPI.h"

#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/utils/TimeUtils.h"

namespace orvane {

namespace {

// A stored number, 0 when the record holds anything else.
double numberAt(const Value& data, const char* key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_number() ? found->get<double>() : 0;
}

bool isTrue(const Value& data, const char* key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_boolean() && found->get<bool>();
}

} // namespace

RatingAPI::RatingAPI(std::string appId) : appId(std::move(appId)), _shared(std::make_shared<LocalData>(RECORD)) {
    Value& data = _shared->data();
    // Fills in only the keys that are missing, so answers stored by earlier runs survive.
    for (const char* key : {"lastRejectDate", "rejects"}) {
        if (!data.contains(key))
            data[key] = 0;
    }
    if (!data.contains("rejectPermanent"))
        data["rejectPermanent"] = false;
}

bool RatingAPI::canRate() const {
    const Value& data = _shared->data();
    // Three stored rejects fail the count test for good. With two, the last at time T, the result
    // turns true only after T + 259200000.
    return !isTrue(data, "rejectPermanent") && !isTrue(data, "rated") && numberAt(data, "rejects") < MAX_REJECTS &&
           TimeUtils::now() - numberAt(data, "lastRejectDate") > REJECT_INTERVAL;
}

Promise<std::string> RatingAPI::show(const std::string& title, const std::string& message, const std::string& rate,
                                     const std::string& later, const std::string& never) {
    const std::shared_ptr<DeviceAPI> device = external() ? external()->device() : nullptr;
    if (!device) {
        log().error("show: no device service");
        return Promise<std::string>::rejectedWith("cancelled");
    }
    // The player may answer after this service is gone; the callback then returns the answer
    // without touching the record.
    std::weak_ptr<void> life = lifeToken();
    return device->showSelect({rate, later, never}, message, title)
        .then([this, life, rate, later](const std::string& label) -> std::string {
            // The option list hands back the label's text, so the answer is found by comparison,
            // and a label equal to neither of the first two counts as "never".
            const std::string answer = label == rate ? CHOICE_RATE : label == later ? CHOICE_LATER : CHOICE_NEVER;
            return life.expired() ? answer : saveSelectedOption(answer);
        });
}

std::string RatingAPI::saveSelectedOption(const std::string& opt) {
    event("rating", opt);
    Value& data = _shared->data();
    if (opt == CHOICE_RATE) {
        data["rated"] = true;
    } else if (opt == CHOICE_LATER) {
        // A count that is not a number reads as 0, so this answer stores 1.
        data["rejects"] = numberAt(data, "rejects") + 1;
        data["lastRejectDate"] = TimeUtils::now();
    } else if (opt == CHOICE_NEVER) {
        data["rejectPermanent"] = true;
    }
    _shared->save();
    return opt;
}

Log& RatingAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.rating.RatingAPI"));
    return log;
}

} // namespace orvane
