// An ordered, named and coloured group of props that re-dispatches every member's signals as its own.
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"
#include "utils/model/props/Prop.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace utils {

class Properties {
public:
    static constexpr std::uint32_t WHITE = 16777215;

    explicit Properties(std::string name = {}, std::uint32_t color = WHITE) : name(std::move(name)), color(color) {}
    ~Properties();
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    // The heading; none when empty.
    std::string name;
    // The panel's background; 0 is none.
    std::uint32_t color;
    std::vector<std::shared_ptr<Prop>> props;
    rt::Signal<> signalSet;
    rt::Signal<> signalInput;

    // Appends the prop, indexes it by name (a later one of the same name takes the name over) and
    // subscribes the group to its signals.
    template <class P> std::shared_ptr<P> add(std::shared_ptr<P> prop) {
        addProp(prop);
        return prop;
    }
    std::shared_ptr<Prop> getProp(const std::string& name) const;
    // Name → data of the props named in names (every prop when none), in order; the later of two
    // props of one name wins.
    orvane::Value getData(const std::optional<std::vector<std::string>>& names = std::nullopt) const;

private:
    void addProp(const std::shared_ptr<Prop>& prop);

    struct Subscription {
        std::weak_ptr<Prop> prop;
        rt::SlotId set;
        rt::SlotId input;
    };
    std::map<std::string, std::shared_ptr<Prop>> index_;
    std::vector<Subscription> subscriptions_;
};

} // namespace utils
