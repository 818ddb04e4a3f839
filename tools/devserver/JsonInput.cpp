/*
 * Turns JSON text into a value by feeding the library's parse events to a Builder, which keeps a
 * stack of open containers and puts each value into the innermost. read() runs the parse and
 * reduces it to one Stop reason. parse() turns that reason into a refusal naming the field, while
 * stored() runs the same builder without limits and throws a plain runtime error. Once a handler
 * returns false the parse ends, so the half-built root is never handed out.
 */
#include "devserver/JsonInput.h"

#include "devserver/ApiError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// Objects up to this size are searched member by member; a larger one gets an index.
constexpr std::size_t kIndexFrom = 16;

// Builds the value from the parser's events. Each open array or object is a frame; a value goes to the
// innermost one, under the name read last when it is an object.
class Builder {
public:
    // Why the parse ended early. None together with a failed parse is read as Broken by read().
    enum class Stop { None, Broken, TooDeep, TooManyMembers };

    Builder(std::size_t depth, std::size_t members) : maxDepth_(depth), maxMembers_(members) {}

    bool null() { return put(Json()); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return put(Json(v)); }
    bool string(Json::string_t& v) { return put(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // Names are counted as they arrive, before duplicates are merged, so a repeated name uses up
    // the limit too: with a limit of 3 the fourth name stops the parse even if only two differ.
    bool key(Json::string_t& name) {
        Frame& frame = frames_.back();
        if (++frame.members > maxMembers_)
            return stop(Stop::TooManyMembers);
        frame.name = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return stop(Stop::Broken); }

    Json& root() { return root_; }
    Stop stopped() const { return stopped_; }

private:
    struct Frame {
        // Points into the parent container's own storage. This stays valid because the parent gets
        // no further value until this frame is closed, so its vector cannot reallocate meanwhile.
        Json* value;
        std::string name;
        std::size_t members = 0;
        // Name to position in the object; null while the object is small enough to be walked.
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    };

    bool stop(Stop why) {
        stopped_ = why;
        return false;
    }

    bool open(Json value) {
        // Counts the containers open now, not all those seen: with a depth of 64, the 65th opened
        // inside the others is refused, while siblings cost nothing.
        if (frames_.size() >= maxDepth_)
            return stop(Stop::TooDeep);
        // The container must be placed while its parent is still the last frame; pushing first
        // would put it inside itself.
        Json* placed = place(std::move(value));
        frames_.push_back(Frame{placed, {}, 0, nullptr});
        return true;
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    bool put(Json value) {
        place(std::move(value));
        return true;
    }

    // Where the value goes: the root, the end of an array, or the object's member of that name (a name
    // given twice keeps its first place and its last value).
    Json* place(Json value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = frames_.back();
        if (frame.value->is_array()) {
            Json::array_t& items = frame.value->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        // An ordered object is a vector of pairs underneath. Working on it directly avoids the
        // library's own lookup by name, which walks the members on each insert.
        Json::object_t& members = frame.value->get_ref<Json::object_t&>();
        if (const std::optional<std::size_t> at = find(frame, members)) {
            // {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}: the slot is overwritten where it stands,
            // so positions in the index stay right.
            Json& slot = (members.begin() + static_cast<std::ptrdiff_t>(*at))->second;
            slot = std::move(value);
            return &slot;
        }
        // Must come before the name is moved into the member. The size before the append is the
        // position the new member will get.
        if (frame.index)
            frame.index->emplace(frame.name, members.size());
        members.emplace_back(std::move(frame.name), std::move(value));
        // The sixteenth member triggers the index. It is filled from the members themselves, since
        // frame.name has been moved from by now.
        if (!frame.index && members.size() >= kIndexFrom) {
            frame.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            frame.index->reserve(members.size() * 2);
            std::size_t i = 0;
            for (const auto& member : members)
                frame.index->emplace(member.first, i++);
        }
        return &members.back().second;
    }

    static std::optional<std::size_t> find(const Frame& frame, const Json::object_t& members) {
        if (frame.index) {
            const auto it = frame.index->find(frame.name);
            return it == frame.index->end() ? std::nullopt : std::optional<std::size_t>(it->second);
        }
        std::size_t i = 0;
        for (const auto& member : members) {
            if (member.first == frame.name)
                return i;
            ++i;
        }
        return std::nullopt;
    }

    const std::size_t maxDepth_;
    const std::size_t maxMembers_;
    Json root_;
    std::vector<Frame> frames_;
    Stop stopped_ = Stop::None;
};

Builder::Stop read(std::string_view text, Builder& builder) {
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
    if (ok)
        return Builder::Stop::None;
    // The parser returns false both for bad text and for a handler that refused; the recorded
    // reason tells them apart.
    return builder.stopped() == Builder::Stop::None ? Builder::Stop::Broken : builder.stopped();
}

} // namespace

Json JsonInput::parse(std::string_view text, std::string_view field, std::size_t members) {
    Builder builder(maxDepth, members);
    switch (read(text, builder)) {
    case Builder::Stop::None:
        return std::move(builder.root());
    case Builder::Stop::TooManyMembers:
        throw ApiError("request.invalidData", {{"field", std::string(field)}, {"limit", members}});
    // Broken text and text nested too deep give the same error; only the member limit is reported
    // with its number.
    default:
        throw ApiError("request.invalidData", {{"field", std::string(field)}});
    }
}

Json JsonInput::stored(std::string_view text) {
    const std::size_t none = std::numeric_limits<std::size_t>::max();
    Builder builder(none, none);
    if (read(text, builder) != Builder::Stop::None)
        throw std::runtime_error("stored JSON is broken");
    return std::move(builder.root());
}

// Searches depth first and stops at the first hit: {"a":[{"":1}]} gives true through the array. A
// plain value has no names and gives false. The recursion goes as deep as the value is nested.
bool JsonInput::hasEmptyKey(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        for (const auto& [key, v] : value.items())
            if (key.empty() || hasEmptyKey(v))
                return true;
    } else if (value.is_array()) {
        for (const auto& v : value)
            if (hasEmptyKey(v))
                return true;
    }
    return false;
}

} // namespace devserver
