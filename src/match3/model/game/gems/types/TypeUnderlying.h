// A kind that holds a second kind: the wrapped gem's, or the generated gem's.
#pragma once

#include "match3/model/game/gems/types/Type.h"

#include <memory>

namespace match3 {

class TypeUnderlying : public Type {
public:
    static constexpr std::string_view TYPE = "underlying";

    TypeUnderlying(std::shared_ptr<Type> underlyingType, std::string type, std::string match, std::string variant = {})
        : Type(std::move(type), std::move(match), std::move(variant)), underlyingType(std::move(underlyingType)) {}

    std::shared_ptr<Type> underlyingType;

    const char* className() const override { return "TypeUnderlying"; }
};

} // namespace match3
