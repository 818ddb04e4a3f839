// A box for one sensitive value (premium balance, booster quantities); every write lands in
// a fresh allocation so the number does not sit at one fixed address.
#pragma once

#include "orvane/utils/Value.h"

#include <cstdint>
#include <memory>

namespace orvane {

class SecureValue {
public:
    SecureValue();
    explicit SecureValue(Value value);

    const Value& value() const { return *value_; }
    void setValue(Value value);

    // Typed reads give 0 unless the stored value is a number (number), a whole number in the
    // signed 32-bit range (integer) or a whole number in the unsigned 32-bit range (uinteger).
    double number() const;
    std::int32_t integer() const;
    std::uint32_t uinteger() const;
    void setNumber(double v) { setValue(Value(v)); }
    void setInteger(std::int32_t v) { setValue(Value(v)); }
    void setUinteger(std::uint32_t v) { setValue(Value(v)); }

private:
    // Shared only between copies; a write never changes it in place.
    std::shared_ptr<const Value> value_;
};

} // namespace orvane
