// An ordinary coloured gem; "?" reads as a gem drawn from the generation rules, "!?" as a
// joker that takes part in no match.
#pragma once

#include "match3/model/game/gems/types/Type.h"

#include <memory>

namespace match3 {

class GemFactory;

class TypeNormal : public Type {
public:
    static constexpr std::string_view MATCH_ANY = "?";
    static constexpr std::string_view MATCH_ANY_NOREPLACE = "!?";

    explicit TypeNormal(std::string match = {}, std::string variant = {});

    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);

    const char* className() const override { return "TypeNormal"; }
    // The bare colour text when nothing else is written.
    orvane::Value toJSON(const Gem& gem) const override;
};

} // namespace match3
