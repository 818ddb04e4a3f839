// The gem factory the kinds' readers call: one operation per kind, setting that kind's flags,
// score, lives and triggers, and the reading of a nested gem template. The rules engine's gem
// controller implements it.
#pragma once

#include "orvane/utils/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace match3 {

class Gem;

class GemFactory {
public:
    virtual ~GemFactory() = default;

    // The whole reading of a gem template (text or object): kind, power, properties, quantity.
    virtual std::shared_ptr<Gem> createGemFromTemplate(const orvane::Value& gemTemplate) = 0;

    // Empty texts stand for "none".
    virtual std::shared_ptr<Gem> createGemFromPlaceholder() = 0;
    virtual std::shared_ptr<Gem> createGemAny() = 0;
    virtual std::shared_ptr<Gem> createNormal(const std::string& match, const std::string& variant) = 0;
    virtual std::shared_ptr<Gem> createCollectible(const std::string& match, const std::string& variant) = 0;
    virtual std::shared_ptr<Gem> createPowerful() = 0;
    virtual std::shared_ptr<Gem> createDroppable(const std::string& match) = 0;
    virtual std::shared_ptr<Gem> createBox(std::int32_t lives, const std::string& variant) = 0;
    virtual std::shared_ptr<Gem> createPowerBlocker(const std::string& variant) = 0;
    virtual std::shared_ptr<Gem> createMultiCell(const std::vector<unsigned>& size, std::shared_ptr<Gem> content,
                                                 std::int32_t lives, const std::string& variant) = 0;
    virtual std::shared_ptr<Gem> createInvisible() = 0;
    virtual std::shared_ptr<Gem> createWrapper(std::shared_ptr<Gem> target, const std::string& variant,
                                               std::int32_t lives) = 0;
    virtual std::shared_ptr<Gem> createCreeper(const std::string& variant) = 0;
    virtual std::shared_ptr<Gem> createSpreader(const std::string& variant) = 0;
    virtual std::shared_ptr<Gem> createGenerator(std::shared_ptr<Gem> generated, const std::string& variant,
                                                 unsigned amount, unsigned triggers) = 0;
    virtual std::shared_ptr<Gem> createChest(const std::string& variant) = 0;
};

} // namespace match3
