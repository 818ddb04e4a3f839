/*
 * Covers a gem's life count, its keyed properties and its text forms. setLives and hit keep hp and
 * isAlive in step and then notify the grid, so writing those fields directly skips the notice. The
 * properties work as a small map over a vector, with one entry per type.
 */
#include "match3/model/game/gems/Gem.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/properties/Property.h"
#include "match3/model/game/gems/properties/PropertyBooster.h"
#include "match3/model/game/gems/properties/PropertyPower.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/triggers/Trigger.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace match3 {

Gem::Gem() = default;
Gem::~Gem() = default;

// The shortest text that reads back as the same number ("3", "2.5").
static std::string numberText(double n) {
    char buf[32];
    // to_chars writes no terminator, so the text is cut at the end pointer it returns.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    return ec == std::errc() ? std::string(buf, end) : std::string("NaN");
}

void Gem::touch() {
    if (grid != nullptr && cell != nullptr)
        grid->touch(*cell);
}

void Gem::setLives(std::int32_t lives) {
    hp = lives;
    isMortal = lives >= 0 && lives != LIVES_IMMORTAL;
    // Lives of 99 or -1 give an immortal, living gem; 0 gives a mortal gem that is already dead.
    isAlive = !isMortal || hp > 0;
    touch();
}

bool Gem::hit() {
    // An immortal gem returns before hp changes or the grid is told. A mortal gem with hp 2
    // survives the first hit, and the second returns false.
    if (!isMortal)
        return true;
    --hp;
    isAlive = hp > 0;
    touch();
    return isAlive;
}

double Gem::distance(const Gem& other) const {
    return std::hypot(other.x - x, other.y - y);
}

void Gem::addProperty(std::shared_ptr<Property> property) {
    if (!property)
        return;
    for (auto& p : properties) {
        if (p->type == property->type) {
            // The newcomer takes the old property's slot, so the order is kept; a pointer got
            // earlier from getProperty may dangle afterwards.
            p = std::move(property);
            return;
        }
    }
    properties.push_back(std::move(property));
}

void Gem::removeProperty(const Property& property) {
    std::erase_if(properties, [&](const auto& p) { return p->type == property.type; });
}

Property* Gem::getProperty(std::string_view key) const {
    for (const auto& p : properties)
        if (p->type == key)
            return p.get();
    return nullptr;
}

bool Gem::isInViewport() const {
    return cell != nullptr && grid != nullptr && grid->isInViewport(cell);
}

std::string Gem::toString() const {
    std::string out =
        "[Gem type=" + (type ? type->toString() : std::string("null")) + " x=" + numberText(x) + " y=" + numberText(y);
    if (death)
        out += " death=" + death->toString();
    if (power)
        out += " power=" + power->toString();
    return out + "]";
}

// Leaves out death and power. Death::toString prints the killer in this form, so two gems that
// killed each other do not recurse endlessly.
std::string Gem::toStringSimple() const {
    return "[Gem x=" + numberText(x) + " y=" + numberText(y) +
           " type=" + (type ? type->toString() : std::string("null")) + "]";
}

} // namespace match3
