// Extra behaviour a gem carries, kept under its key: "power", "booster" or "ticking".
#pragma once

#include "orvane/utils/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace match3 {

class Gem;

class Property {
public:
    explicit Property(std::string type) : type(std::move(type)) {}
    virtual ~Property() = default;
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    // The owner, set by the gem factory; properties read from a template have none.
    Gem* gem = nullptr;
    std::string type;

    // True for two properties of exactly the same class; no field is compared.
    virtual bool equals(const Property& property) const;
    // Throws "Abstract" unless the class knows how to copy itself.
    virtual std::shared_ptr<Property> clone() const;
    virtual orvane::Value toJSON() const { return orvane::Value{{"type", type}}; }
    virtual const char* className() const { return "Property"; }
};

} // namespace match3
