/*
 * Turns the ads configuration into provider weights and a minimum time between shows, then serves
 * requests and shows through one current provider. getAd loads from that provider; showAd shows
 * its ad and moves the rotation on for the next request. Providers have to be added before init,
 * which hands rates and the user id to those already in the list. A busy entry is written before a
 * provider is called and cleared when its promise settles, and the callbacks check the life token
 * before they touch the hub.
 */
#include "orvane/multiplatform/ads/AdsAPI.h"

#include "orvane/Err.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/loop/Loop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvane {

namespace {

// A key that holds null counts as missing, so it gets the same default as an absent one.
bool has(const Value& object, const char* key) {
    return object.is_object() && object.contains(key) && !object.at(key).is_null();
}

// A switch of the configuration: absent means on.
bool switchedOn(const Value& object) {
    if (!has(object, "enabled"))
        return true;
    const Value& value = object.at("enabled");
    if (!value.is_boolean())
        throw std::runtime_error("\"enabled\" is not a boolean");
    return value.get<bool>();
}

// A list of texts of the rule; a missing list is none.
std::optional<std::vector<std::string>> texts(const Value& rule, const char* key) {
    if (!has(rule, key))
        return std::nullopt;
    const Value& list = rule.at(key);
    if (!list.is_array())
        throw std::runtime_error(std::string("\"") + key + "\" is not a list");
    std::vector<std::string> out;
    for (const Value& entry : list) {
        if (!entry.is_string())
            throw std::runtime_error(std::string("\"") + key + "\" holds something other than texts");
        out.push_back(entry.get<std::string>());
    }
    return out;
}

// A missing number reads as 0, which appliesTo takes as no bound and frequencyOf as an entry that
// holds from the first day.
double number(const Value& rule, const char* key) {
    if (!has(rule, key))
        return 0;
    const Value& value = rule.at(key);
    if (!value.is_number())
        throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    return value.get<double>();
}

bool contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Both build bounds are inclusive: with buildMin 10 and buildMax 20, builds 10 and 20 pass and 21
// does not. A missing "devices" list admits every device type, an empty one admits none.
bool appliesTo(const Value& rule, const std::string& deviceType, double buildVersion) {
    if (const auto devices = texts(rule, "devices"); devices && !contains(*devices, deviceType))
        return false;
    if (const auto excluded = texts(rule, "devicesExcluded"); excluded && contains(*excluded, deviceType))
        return false;
    if (const double min = number(rule, "buildMin"); min != 0 && buildVersion < min)
        return false;
    if (const double max = number(rule, "buildMax"); max != 0 && buildVersion > max)
        return false;
    return true;
}

std::vector<AdsAPI::Frequency> frequencyOf(const Value& rule) {
    if (!has(rule, "frequency"))
        return {{0, 0}};
    const Value& list = rule.at("frequency");
    if (!list.is_array())
        throw std::runtime_error("\"frequency\" is not a list");
    std::vector<AdsAPI::Frequency> out;
    for (const Value& entry : list) {
        if (!entry.is_object())
            throw std::runtime_error("\"frequency\" holds something other than entries");
        out.push_back({number(entry, "days"), number(entry, "minTime")});
    }
    return out;
}

std::string textOf(const Value& object, const char* key) {
    return has(object, key) && object.at(key).is_string() ? object.at(key).get<std::string>() : std::string();
}

} // namespace

AdsAPI::AdsAPI(std::shared_ptr<LocalData> shared) : _shared(RECORD, std::move(shared)) {
    if (!has(_shared.data(), "firstDate") || !_shared.data().at("firstDate").is_number()) {
        _shared.data()["firstDate"] = TimeUtils::now();
        _shared.save(true);
    }
    if (auto busy = _shared.takeLeftBehind()) {
        log().warn("the app ended during an ad", busy->entry);
        // A date in the future holds back showAd, and the minimum time is added to it: with a
        // minimum of 60000 the first show is possible after more than 360000 ms. An interrupted
        // request causes this pause just as an interrupted show does.
        _date = TimeUtils::now() + CRASH_PAUSE_MS;
        std::weak_ptr<void> life = lifeToken();
        // The report has to wait, since event() finds no facade while the constructor runs. The
        // timer is not cancelled at dispose, so it carries the life token.
        rt::Loop::current().setTimeout(CRASH_REPORT_MS, [this, life, busy = std::move(*busy)] {
            if (!life.expired())
                sendEvent(busy.type + "_crash", busy.placement);
        });
    }
}

AdsAPI::~AdsAPI() = default;

void AdsAPI::setExternal(ExternalAPI* external) {
    ExternalBaseAPI::setExternal(external);
    // Listens to the device the facade holds at this moment; with no facade or no device it just
    // ends the earlier listening.
    _shared.clearBusyOnDeactivation(external ? external->device() : nullptr);
}

void AdsAPI::addService(std::shared_ptr<AdsService> service) {
    if (!service)
        return;
    service->parentAPI = this;
    // The random starting count varies which provider wins first. It is scaled by the rate held at
    // this point; init changes rates later but does not draw again.
    service->count = service->rate * random->next();
    _services.push_back(std::move(service));
}

std::shared_ptr<AdsService> AdsAPI::getService(const std::string& className) const {
    for (const auto& service : _services) {
        if (service->name() == className)
            return service;
    }
    return nullptr;
}

void AdsAPI::extendService(const Value& json) {
    const std::string name = textOf(json, "className");
    const std::shared_ptr<AdsService> service = getService(name);
    // An unknown name is logged and skipped, so a configuration may list providers that were not
    // added here.
    if (!service) {
        log().info("extendService:", name, "not found");
        return;
    }
    JSONUtils::fromJSON(static_cast<AdsService&>(*service), json);
}

void AdsAPI::splitRatesEqually() {
    for (const auto& service : _services) {
        // Four providers get 0.25 each. Setting forPayer as well keeps all of them available to
        // paying members.
        service->rate = 1.0 / static_cast<double>(_services.size());
        service->forPayer = true;
    }
}

void AdsAPI::applyRule(const Value& rule) {
    log().info("init: applying rule", rule);
    if (!switchedOn(rule)) {
        // The rest of the rule is still applied; getAd and showAd turn callers away by this flag.
        enabled = false;
        log().info("init: ads disabled for applying rule");
    }
    frequency = frequencyOf(rule);
    if (!has(rule, "rates")) {
        splitRatesEqually();
        return;
    }
    const Value& rates = rule.at("rates");
    if (!rates.is_array())
        throw std::runtime_error("\"rates\" is not a list");
    for (const Value& entry : rates) {
        if (!entry.is_object())
            throw std::runtime_error("\"rates\" holds something other than entries");
        const std::shared_ptr<AdsService> fallback = getService(textOf(entry, "fallback"));
        // The share of a provider that was not added goes to its fallback: 0.3 on top of a
        // fallback rate of 0.5 makes 0.8. The fallback's own entry has to come earlier in the
        // list, because extendService sets the rate instead of adding to it.
        if (!getService(textOf(entry, "className")) && fallback)
            fallback->rate += number(entry, "rate");
        else
            extendService(entry);
    }
}

void AdsAPI::init(const Value& json, const std::string& serverId, const std::string& memberId, bool payer,
                  const std::string& country, double registrationTime, const std::string& deviceType,
                  double buildVersion) {
    log().info("init", json, serverId, memberId, payer, country, registrationTime, deviceType, buildVersion);
    userId = serverId + "-" + memberId;
    isPayer = payer;
    // Returns before the loop at the end, so the providers are not given the user id, and rates
    // and frequency stay as they were.
    if (json.is_null())
        return;
    // The helpers throw on values of the wrong type. What was applied before the throw stays in
    // force, and the providers still get their user id afterwards.
    try {
        enabled = json.is_object() ? switchedOn(json) : true;
        if (!enabled) {
            log().info("init: ads disabled");
            return;
        }
        const double now = TimeUtils::now();
        // registrationTime is used as an elapsed time, not as a date. The stored start only moves
        // back: if firstDate lies 2 days ago and registrationTime is 5 days, firstDate becomes 5
        // days ago; with 1 day it is left alone.
        if (registrationTime > now - _shared.number("firstDate", now)) {
            _shared.data()["firstDate"] = now - registrationTime;
            _shared.save();
        }
        // Takes a bare list of rules, an object with "rules", or an object that is itself the
        // single rule. That last form is applied without checking device, build or country.
        const Value* rules = json.is_array() ? &json : (has(json, "rules") ? &json.at("rules") : nullptr);
        if (rules && !rules->is_array())
            throw std::runtime_error("\"rules\" is not a list");
        const Value* chosen = rules ? nullptr : &json;
        const Value* fallback = nullptr;
        if (rules) {
            for (const Value& rule : *rules) {
                if (!rule.is_object() || !appliesTo(rule, deviceType, buildVersion)) {
                    log().info("init: rule does not apply", rule);
                    continue;
                }
                const auto countries = texts(rule, "countries");
                // The first rule naming the country ends the search, while a later rule without
                // countries replaces an earlier one as fallback. With A and B open to all and C
                // for "DE", a member from DE gets C and others get B.
                if (!countries) {
                    fallback = &rule;
                } else if (contains(*countries, country)) {
                    chosen = &rule;
                    break;
                }
            }
            if (!chosen)
                chosen = fallback;
        }
        if (chosen) {
            applyRule(*chosen);
        } else {
            log().info("init: couldn't find compatible ad config");
            splitRatesEqually();
        }
    } catch (...) {
        log().error("init: failed", Log::uncaughtText(std::current_exception()));
    }
    for (const auto& service : _services) {
        // Caught per provider, so one that fails does not keep the user id from the rest.
        try {
            service->setUserId(*userId);
        } catch (...) {
            log().error("init: setUserId failed", service->className, Log::uncaughtText(std::current_exception()));
        }
    }
}

// Each qualifying provider gains its rate per round and the highest count wins; on a tie the
// earlier in the list does. From counts of 0, rates 0.75 and 0.25 give A, A, A, B: in round four A
// stands at 0.7575 and B at 1.0.
std::shared_ptr<AdsService> AdsAPI::chooseService() {
    std::shared_ptr<AdsService> winner;
    for (const auto& service : _services) {
        if (service->rate <= 0 || (isPayer && !service->forPayer))
            continue;
        service->count += service->rate;
        if (!winner || service->count > winner->count)
            winner = service;
    }
    if (winner) {
        // Restarting at a hundredth of the rate instead of 0 tips near ties towards the heavier
        // provider.
        winner->count = winner->rate / 100;
        _currentService = winner;
    }
    return _currentService;
}

std::shared_ptr<AdsService> AdsAPI::currentService() {
    // Does not rotate once a provider is chosen, so repeated getAd calls stay with the same one.
    return _currentService ? _currentService : chooseService();
}

double AdsAPI::minimumTime() const {
    if (!frequency)
        return 0;
    const double days = (TimeUtils::now() - _shared.number("firstDate")) / TimeUtils::DAY;
    double minimum = std::numeric_limits<double>::infinity();
    // Takes the shortest time among the entries the account has reached. With 120000 from day 0
    // and 60000 from day 3, day 1 gives 120000 and day 5 gives 60000; a later entry with a longer
    // time would not lengthen the wait.
    for (const Frequency& entry : *frequency) {
        if (entry.days <= days)
            minimum = std::min(minimum, entry.minTime);
    }
    return minimum;
}

bool AdsAPI::isPreloaded() const {
    try {
        // Chooses no provider itself, so it answers false until a request or show has picked one.
        return _currentService && _currentService->isPreloaded();
    } catch (...) {
        log().error("isPreloaded: failed", Log::uncaughtText(std::current_exception()));
        return false;
    }
}

void AdsAPI::sendEvent(const std::string& name, const std::optional<std::string>& placement) {
    // The placement goes last: a filled request for "menu" is reported as "req_fill_menu".
    event("ads", placement ? name + "_" + *placement : name);
}

Promise<bool> AdsAPI::getAd(const std::optional<std::string>& placement) {
    try {
        if (!enabled)
            return Promise<bool>::resolvedWith(false);
        const std::shared_ptr<AdsService> service = currentService();
        if (!service)
            return Promise<bool>::resolvedWith(false);
        // An ad that is already loaded answers at once, with no event and no busy entry.
        if (service->isPreloaded())
            return Promise<bool>::resolvedWith(true);
        sendEvent("req", placement);
        // Written before the provider runs, so that an app dying inside the call leaves the entry
        // behind.
        _shared.setBusy("req", placement, service->name());
        std::weak_ptr<void> life = lifeToken();
        auto settled = [this, life, placement](bool available) {
            if (!life.expired()) {
                sendEvent(available ? "req_fill" : "req_nofill", placement);
                _shared.clearBusy();
            }
            return available;
        };
        return service->getAd(placement).then(settled, [this, life, placement](const Reason& reason) {
            if (!life.expired()) {
                log().error("getAd: failed", reason.message());
                sendEvent("req_error", placement);
                _shared.clearBusy();
            }
            return false;
        });
    } catch (...) {
        log().error("getAd: failed", Log::uncaughtText(std::current_exception()));
        return Promise<bool>::resolvedWith(false);
    }
}

Promise<bool> AdsAPI::showAd(const std::optional<std::string>& placement) {
    try {
        if (!enabled)
            return Promise<bool>::rejectedWith(std::string(Err::CANCELLED));
        const double t = TimeUtils::now();
        // The time has to be strictly past the limit, and an infinite minimum refuses too. testing
        // skips the pause after a crash as well.
        if (!testing && !(t > _date + minimumTime())) {
            log().info("showAd: on cooldown");
            return Promise<bool>::rejectedWith(std::string(Err::NOT_READY));
        }
        const std::shared_ptr<AdsService> service = currentService();
        if (!service)
            return Promise<bool>::rejectedWith(std::string(Err::NOT_FOUND));
        // Rotates after this show's provider is already held, so the choice affects the next
        // request. It comes before the readiness check so that a provider with no ad does not keep
        // the turn.
        chooseService();
        if (!service->isPreloaded())
            return Promise<bool>::rejectedWith(std::string(Err::NOT_READY));
        sendEvent("show", placement);
        _shared.setBusy("show", placement, service->name());
        std::weak_ptr<void> life = lifeToken();
        return service->showAd(placement).then(
            [this, life, placement, t](bool clicked) {
                if (!life.expired()) {
                    // The minimum time runs from the call, not from the ad's end: with 60 s
                    // between shows, a 30 s ad leaves 30 s to wait. A failed show leaves the date
                    // unchanged and starts no new wait.
                    _date = t;
                    sendEvent(clicked ? "show_clicked" : "show_hidden", placement);
                    _shared.clearBusy();
                }
                return clicked;
            },
            [this, life, placement](const Reason& reason) {
                if (!life.expired()) {
                    log().error("showAd: failed", reason.message());
                    sendEvent("show_error", placement);
                    _shared.clearBusy();
                }
                // When the provider rejects, the caller sees false, the same result as an ad that
                // was not clicked.
                return false;
            });
    } catch (...) {
        log().error("showAd: failed", Log::uncaughtText(std::current_exception()));
        return Promise<bool>::rejectedWith(Reason::fromCurrentException());
    }
}

void AdsAPI::dispose() {
    for (const auto& service : _services) {
        try {
            service->dispose();
        } catch (...) {
            log().error("dispose: failed", service->className, Log::uncaughtText(std::current_exception()));
        }
    }
    _shared.stopListening();
    // Comes last because until then external() still answers and pending callbacks still treat the
    // hub as alive.
    ExternalBaseAPI::dispose();
}

Log& AdsAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.ads.AdsAPI"));
    return log;
}

} // namespace orvane
