#include "devserver/DataPatch.h"

#include "devserver/ApiError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kDelete = "--delete";
constexpr const char* kList = "--l";
// No list in the game's state comes near this; it bounds what one index can make us allocate.
constexpr std::size_t kMaxIndex = 100000;

[[noreturn]] void refuse() {
    throw ApiError("dataMofidied");
}

bool isDelete(const Json& v) {
    return v.is_string() && v.get_ref<const std::string&>() == kDelete;
}

bool isListPatch(const Json& v) {
    return v.is_object() && v.contains(kList);
}

std::size_t index(const std::string& key) {
    std::size_t out = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), out);
    if (key.empty() || ec != std::errc() || end != key.data() + key.size() || (key.size() > 1 && key[0] == '0') ||
        out > kMaxIndex)
        refuse();
    return out;
}

void applyInPlace(Json& target, const Json& patch);

// A value put where the stored state had nothing: taken whole, unless it is a list difference, which
// only fits a list the client saw and we do not have.
void place(Json& slot, const Json& value) {
    if (isListPatch(value))
        refuse();
    slot = value;
}

// One pass over the difference: the stored members are found through an index of their names (the
// value's own look-up walks them), and deleted ones are dropped together at the end.
void applyToObject(Json& target, const Json& patch) {
    Json::object_t& members = target.get_ref<Json::object_t&>();
    const Json::object_t& changes = patch.get_ref<const Json::object_t&>();
    // Room for every new member, so that the names the index points at never move.
    members.reserve(members.size() + changes.size());
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(members.size() + changes.size());
    std::size_t i = 0;
    for (const auto& member : members)
        index.emplace(member.first, i++);
    std::vector<bool> gone;
    for (const auto& [key, value] : changes) {
        const auto found = index.find(key);
        if (isDelete(value)) {
            // deleting what is already gone changes nothing
            if (found != index.end()) {
                gone.resize(members.size(), false);
                gone[found->second] = true;
            }
            continue;
        }
        if (found == index.end()) {
            members.emplace_back(key, Json());
            index.emplace(members.back().first, members.size() - 1);
            place(members.back().second, value);
        } else if (Json& slot = (members.begin() + static_cast<std::ptrdiff_t>(found->second))->second;
                   slot.is_null()) {
            place(slot, value);
        } else {
            applyInPlace(slot, value);
        }
    }
    if (gone.empty())
        return;
    gone.resize(members.size(), false);
    Json::object_t kept;
    kept.reserve(members.size());
    std::size_t at = 0;
    for (auto& member : members)
        if (!gone[at++])
            kept.emplace_back(member.first, std::move(member.second));
    members.swap(kept);
}

void applyToArray(Json& target, const Json& patch) {
    const std::size_t size = target.size();
    std::vector<std::size_t> deleted;
    std::vector<std::pair<std::size_t, const Json*>> appended;
    for (const auto& [key, value] : patch.items()) {
        if (key == kList)
            continue;
        const std::size_t i = index(key);
        if (isDelete(value)) {
            if (i < size)
                deleted.push_back(i);
        } else if (i < size) {
            if (target[i].is_null())
                place(target[i], value);
            else
                applyInPlace(target[i], value);
        } else {
            appended.emplace_back(i, &value);
        }
    }
    // New items continue the stored list; a gap means the client's list was longer than ours.
    std::sort(appended.begin(), appended.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < appended.size(); ++k)
        if (appended[k].first != size + k)
            refuse();
    // A deleted item leaves a null in its place, except at the end of a list that does not grow: there
    // the list gets shorter.
    std::vector<bool> gone(size, false);
    for (const std::size_t d : deleted)
        gone[d] = true;
    std::size_t length = size;
    if (appended.empty())
        while (length > 0 && gone[length - 1])
            --length;
    target.erase(target.begin() + static_cast<std::ptrdiff_t>(length), target.end());
    for (std::size_t i = 0; i < length; ++i)
        if (gone[i])
            target[i] = nullptr;
    for (const auto& [i, value] : appended) {
        Json item;
        place(item, *value);
        target.push_back(std::move(item));
    }
}

void applyInPlace(Json& target, const Json& patch) {
    if (isListPatch(patch)) {
        if (!target.is_array())
            refuse();
        applyToArray(target, patch);
    } else if (patch.is_object() && target.is_object()) {
        applyToObject(target, patch);
    } else {
        target = patch; // a new leaf, or a value that changed kind
    }
}

} // namespace

Json DataPatch::apply(const Json& stored, const Json& patch) {
    if (!stored.is_object() || !patch.is_object() || isListPatch(patch))
        refuse();
    Json out = stored;
    applyToObject(out, patch);
    return out;
}

} // namespace devserver
