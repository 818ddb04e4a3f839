// The system's error object: a short text code with optional data, the framework's table of
// codes, and the rule for errors that are never shown. Travels as a promise rejection Reason.
#pragma once

#include "orvane/utils/Value.h"

#include <exception>
#include <string>
#include <string_view>

namespace orvane {

class Reason;

class Err : public std::exception {
public:
    static constexpr std::string_view REBOOTING = "rebooting";
    static constexpr std::string_view ABSTRACT = "abstract";
    static constexpr std::string_view CANCELLED = "cancelled";
    static constexpr std::string_view TIMEOUT = "timeout";
    static constexpr std::string_view UNKNOWN_ERROR = "unknownError";
    static constexpr std::string_view NOT_READY = "notReady";
    static constexpr std::string_view NOT_FOUND = "notFound";
    static constexpr std::string_view INVALID_DATA = "invalidData";
    static constexpr std::string_view NETWORK_NOT_CONNECTED = "network.notConnected";
    static constexpr std::string_view REQUEST_FAILED = "request.failed";
    static constexpr std::string_view REQUEST_NODATA_NOERROR = "request.nodata.noerror";
    static constexpr std::string_view REQUEST_INVALID_DATA = "request.invalidData";
    static constexpr std::string_view REQUEST_EXPIRED = "request.expired";
    static constexpr std::string_view SESSION_EXPIRED = "session_expired";
    static constexpr std::string_view SERVER_REBOOTING = "serverIsLoading";
    static constexpr std::string_view BAD_LOGIN = "connect.badLogin";
    static constexpr std::string_view PAYMENT_ITEMS_TIMEOUT = "payment.itemsTimeout";
    static constexpr std::string_view PAYMENT_ITEM_NOT_LOADED = "payment.itemNotLoaded";
    static constexpr std::string_view PAYMENT_INVALID_RECEIPT = "payment.invalidReceipt";
    static constexpr std::string_view PAYMENT_PACK_ALREADY_BOUGHT = "payment.packAlreadyBought";
    static constexpr std::string_view PAYMENT_FAILED = "payment.failed";
    static constexpr std::string_view FACEBOOK_LOGIN_READ_FAILED = "facebook.loginReadFailed";
    static constexpr std::string_view FACEBOOK_LOGIN_PUBLISH_FAILED = "facebook.loginPublishFailed";
    static constexpr std::string_view FACEBOOK_SESSION_REQUIRED = "facebook.required";
    static constexpr std::string_view FACEBOOK_SESSION_EXPIRED = "facebook.sessionExpired";
    static constexpr std::string_view FACEBOOK_APPLICATION_DISABLED = "facebook.applicationDisabled";
    static constexpr std::string_view FACEBOOK_INVALID_APPID = "facebook.invalidAppId";
    static constexpr std::string_view FACEBOOK_OPENGRAPH_DISABLED = "facebook.openGraphDisabled";
    static constexpr std::string_view FACEBOOK_PICTURE_FAILED = "facebook.pictureFailed";
    static constexpr std::string_view GAMECENTER_NOTSUPPORTED = "gamecenter.notSupported";
    static constexpr std::string_view GAMECENTER_NOTCONNECTED = "gamecenter.notConnected";
    static constexpr std::string_view GAMECENTER_ACHIEVEMENT_UNKNOWN = "gamecenter.achievementUnknown";
    static constexpr std::string_view GAMECENTER_LEADERBOARD_UNKNOWN = "gamecenter.leaderboardUnknown";
    static constexpr std::string_view GAMECENTER_REJECTED = "gamecenter.rejected";
    static constexpr std::string_view PUSH_UNSUPPORTED = "push.unsupported";
    static constexpr std::string_view PUSH_REGISTRATION_ERROR = "push.registration.error";
    static constexpr std::string_view PUSH_REGISTRATION_REJECTED = "push.registration.rejected";
    static constexpr std::string_view PUSH_REGISTRATION_NOTOKEN = "push.registration.notoken";
    static constexpr std::string_view PUSH_REGISTRATION_DISABLED = "push.disabled";
    static constexpr std::string_view LOAD_SCENE_FAILED = "load.sceneFailed";
    static constexpr std::string_view LOAD_CONFIG_LOCAL_FAILED = "load.configLocalFailed";
    static constexpr std::string_view LOAD_CONFIG_FAILED = "load.configFailed";
    static constexpr std::string_view LOAD_CONFIG_INIT_FAILED = "load.configInitFailed";
    static constexpr std::string_view LOAD_LANG_FAILED = "load.langFailed";
    static constexpr std::string_view LOAD_LOGIN_FAILED = "load.loginFailed";
    static constexpr std::string_view LOAD_FILE_FAILED = "load.fileFailed";
    static constexpr std::string_view LOAD_FILE_MISSING = "load.fileMissing";

    explicit Err(std::string_view message, Value data = nullptr) : message_(message), data_(std::move(data)) {}

    // The code.
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    const Value& data() const { return data_; }
    const Value& params() const { return data_; }

    // "Err: " + code; when the data is set, a line break and the data (JSON text for a plain
    // object, else its text form). Never throws on odd data.
    std::string toString() const;

    // True when the error's text is exactly "cancelled" or contains "NSURLErrorDomain". The text of
    // an Err is its toString() and that of another error object begins with its class name, so
    // only a bare text code "cancelled" is ignored, never an error object carrying it.
    static bool isIgnored(std::string_view text);
    static bool isIgnored(const char* text) { return isIgnored(std::string_view(text ? text : "null")); }
    static bool isIgnored(const std::string& text) { return isIgnored(std::string_view(text)); }
    static bool isIgnored(const Value& value);
    static bool isIgnored(const std::exception& error);
    static bool isIgnored(const Reason& reason);
    // No error is treated as a warning.
    template <class E> static bool isWarning(const E&) { return false; }

    // The platform's text form of an error object: toString() for an Err, else its class name,
    // ": " and what().
    static std::string textOf(const std::exception& error);

private:
    std::string message_;
    Value data_;
};

} // namespace orvane
