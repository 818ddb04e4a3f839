// The desktop store's purchase sheet: before the store sells an item, the player confirms it in a
// small dialog over the game (the device's confirmation, drawn on the native stage above every
// layer), in the game's language, naming the coins and the store's price. No, the back key or a
// sheet that cannot be shown is a cancel.
#pragma once

#include "runtime/native/DesktopStoreBilling.h"

#include <functional>

namespace orvane {
class MiniGame;
}

namespace pwk {

class PurchaseSheet {
public:
    // game: the game of the moment (none while a reboot builds the next one: the sheet then cancels).
    static rt::DesktopStoreBilling::Sheet of(std::function<orvane::MiniGame*()> game);

    // Its texts, filled for the item: title, message, buy and cancel.
    struct Texts {
        std::string title;
        std::string text;
        std::string buy;
        std::string cancel;
    };
    static Texts texts(const orvane::MiniGame& game, const rt::StoreBilling::Product& product);
};

} // namespace pwk
