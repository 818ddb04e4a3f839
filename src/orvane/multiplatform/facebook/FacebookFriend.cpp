/*
 * Builds a friend from a network row or from its saved JSON form, and writes that form back. Both
 * readers share two tolerant helpers, so a missing or mistyped id, name or picture becomes an
 * empty text or none. The two forms use different keys ("uid" against "id", "is_app_user" against
 * "isAppUser"), so each needs its own reader.
 */
#include "orvane/multiplatform/facebook/FacebookFriend.h"

namespace orvane {

namespace {

// Ids come as texts or, from the query route, as numbers.
std::string textOf(const Value& row, const char* key) {
    const auto found = row.find(key);
    if (found == row.end())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    // The number 1234 becomes the text "1234", the same as an id that came as text.
    if (found->is_number())
        return found->dump();
    return {};
}

std::optional<std::string> optionalText(const Value& row, const char* key) {
    const auto found = row.find(key);
    if (found == row.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

} // namespace

FacebookFriend::FacebookFriend(const Value& row) {
    if (!row.is_object())
        return;
    id = textOf(row, "uid");
    name = textOf(row, "name");
    picture = optionalText(row, "picture");
    const auto appUser = row.find("is_app_user");
    // The number 1 counts as true and 0 as false; a text does not count here, unlike in fromJSON.
    isAppUser = appUser != row.end() && ((appUser->is_boolean() && appUser->get<bool>()) ||
                                         (appUser->is_number() && appUser->get<double>() != 0));
}

const std::string& FacebookFriend::firstName() const {
    if (!firstName_)
        firstName_ = name.substr(0, name.find(' '));
    return *firstName_;
}

std::string FacebookFriend::toString() const {
    return "[FacebookFriend id=" + id + ", name=" + name + ", isAppUser=" + (isAppUser ? "true" : "false") + "]";
}

Value FacebookFriend::toJSON() const {
    Value json = Value::object();
    json["id"] = id;
    json["name"] = name;
    // Null keeps the key in the saved form, and optionalText reads it back as no picture.
    json["picture"] = picture ? Value(*picture) : Value(nullptr);
    json["isAppUser"] = isAppUser;
    json["data"] = data;
    return json;
}

FacebookFriend FacebookFriend::fromJSON(const Value& json) {
    FacebookFriend friend_;
    if (!json.is_object())
        return friend_;
    friend_.id = textOf(json, "id");
    friend_.name = textOf(json, "name");
    friend_.picture = optionalText(json, "picture");
    const auto appUser = json.find("isAppUser");
    // A saved form without the key keeps the default true, whereas a row without its flag gives
    // false.
    if (appUser != json.end())
        friend_.isAppUser = (appUser->is_boolean() && appUser->get<bool>()) ||
                            (appUser->is_string() && appUser->get<std::string>() == "true");
    if (const auto data = json.find("data"); data != json.end())
        friend_.data = *data;
    return friend_;
}

} // namespace orvane
