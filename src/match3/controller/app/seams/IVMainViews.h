// The story's views on the main screen, as the main screen drives them: the track view under the
// HUD, the dialogue overlay above it, and a character popped in and out. Each is a toolkit
// container that also implements its interface here, held as a SeamedView; the story library makes
// them (the factory table's vTrack and vDialogue, the story player's createVCharacter). An app
// without a story gets the null ones below, which show nothing.
#pragma once

#include "orvane/promise/Promise.h"

#include <memory>
#include <string>

namespace rt {
class Animatable;
}

namespace match3 {

class Player;
class Track;

class IVTrackView {
public:
    virtual ~IVTrackView() = default;
    // The zones shown from now on are the track's displayed ones.
    virtual void setupTrack(std::shared_ptr<Player> player, std::shared_ptr<Track> track) = 0;
};

class IVDialogue {
public:
    virtual ~IVDialogue() = default;
    virtual void setupPlayer(std::shared_ptr<Player> player) = 0;
    // The overlay's entrance and exit; none finishes at once.
    virtual std::shared_ptr<rt::Animatable> show() = 0;
    virtual std::shared_ptr<rt::Animatable> hide() = 0;
};

class IVCharacter {
public:
    virtual ~IVCharacter() = default;
    // The character shown; empty before the first set-up.
    virtual std::string character() const = 0;
    virtual void setupCharacter(const std::string& character, const std::string& expression) = 0;
    // The side it stands on; a left character is mirrored.
    virtual void setSide(bool isLeft) = 0;
    // A slide-in, then a hold of wait seconds (position 0 means 200); none finishes at once.
    virtual std::shared_ptr<rt::Animatable> playScreen(double wait, double position) = 0;
    virtual std::shared_ptr<rt::Animatable> hideScreen() = 0;
};

} // namespace match3
