// One kind of booster the player holds: its type key, visibility, cell selection and the
// count held. The model never dispatches signalChanged; the controllers do after a change.
#pragma once

#include "orvane/anticheat/SecureValue.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <string>

namespace match3 {

class PropertyBooster;

class Booster {
public:
    static constexpr unsigned VISIBILITY_NONE = 0;
    static constexpr unsigned VISIBILITY_IN_GAME = 1;
    static constexpr unsigned VISIBILITY_BEFORE_GAME = 2;
    static constexpr unsigned CELL_SELECT_MODE_UNIQUE = 0;
    static constexpr unsigned CELL_SELECT_MODE_COL = 1;
    static constexpr unsigned CELL_SELECT_MODE_ROW = 2;

    Booster(std::string type, unsigned visibility);
    virtual ~Booster() = default;
    Booster(const Booster&) = delete;
    Booster& operator=(const Booster&) = delete;

    rt::Signal<> signalChanged;
    const std::string type;
    const unsigned visibility;
    const bool cellRequired;
    unsigned cellSelectionMode = CELL_SELECT_MODE_UNIQUE;
    // The gem property carrying this instance inside a gem on the board; null for the player's own.
    PropertyBooster* fromProperty = nullptr;

    std::uint32_t quantity() const { return _quantity.uinteger(); }
    // A count of 0 also switches the booster off.
    void setQuantity(std::uint32_t quantity);
    bool selected() const { return _selected; }
    // Switches on only while the booster has stock.
    void setSelected(bool selected);

    bool isInGame() const { return visibility == VISIBILITY_IN_GAME; }
    bool isBeforeGame() const { return visibility == VISIBILITY_BEFORE_GAME; }
    bool isAvailable() const { return quantity() > 0; }

    // The printed name of the concrete class.
    virtual const char* className() const { return "Booster"; }
    // "[" + class name + " cellRequired=" + flag + "]"
    std::string toString() const;

protected:
    orvane::SecureValue _quantity;
    bool _selected = false;
};

} // namespace match3
