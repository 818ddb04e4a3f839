// The characters of one side of a dialogue, standing on slots that fill inwards from the screen's
// edge: brings characters in, slides those that stay to their new slots, sends away those that
// are no longer named, and poses the speaker and the listeners.
#pragma once

#include "match3/view/ui/VContainer.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class Timeline;
}

namespace match3 {

class VCharacter;

class VDialogueCharacterGroup : public VContainer {
public:
    static constexpr double SLOT_FIRST = 180;
    static constexpr double SLOT_STEP = 160;
    // How far above the group's bottom the characters stand.
    static constexpr double STAND = 230;
    static constexpr double TIME = 0.2;

    VDialogueCharacterGroup(CMain* cmain, bool isLeft);

    const bool isLeft;
    // In the order of the current participants.
    std::vector<std::shared_ptr<VCharacter>> list;
    std::shared_ptr<orvane::Container> characters;

    double slotX(std::size_t i) const;
    double standY() const;

    // Shows exactly these participant codes. The returned timeline (not started) holds the
    // arrivals and leaves; the slides of the characters that stay start at once on their own. A
    // time of 0 places everything at once.
    std::shared_ptr<rt::Timeline> playChangeCharacters(const std::vector<std::string>& participants,
                                                       double time = TIME);
    // The character of talking (a participant code or a character id) talks, the others listen;
    // not started.
    std::shared_ptr<rt::Timeline> playTalking(const std::string& talking, double time = TIME);

    bool hasCharacter(const std::string& participant) const;
    std::shared_ptr<VCharacter> getCharacter(const std::string& character) const;

    void resize(double width, double height) override;
};

} // namespace match3
