// A friend on the social network: kept in the member record, shown in the friend picker and the
// ranking, and the key of a profile picture.
#pragma once

#include "orvane/utils/Value.h"

#include <optional>
#include <string>

namespace orvane {

class FacebookFriend {
public:
    // Without a row every field keeps its default (an app user). A row gives "uid", "name",
    // "picture" and "is_app_user" (false when the row lacks it).
    FacebookFriend() = default;
    explicit FacebookFriend(const Value& row);

    std::string id;
    std::string name;
    std::optional<std::string> picture; // without one the picture is fetched by id
    bool isAppUser = true;
    Value data;            // the caller's own
    bool selected = false; // the friend picker's, not saved

    // The name up to its first blank; the whole name without one. Worked out once and kept.
    const std::string& firstName() const;

    std::string toString() const;

    // The saved form: exactly "id", "name", "picture", "isAppUser" and "data".
    Value toJSON() const;
    // Reads the saved form; "isAppUser" is true only for true or the text "true".
    static FacebookFriend fromJSON(const Value& json);

private:
    mutable std::optional<std::string> firstName_;
};

} // namespace orvane
