// The rights editor of one guild member: a choice of the levels up to the editor's own, the text
// that explains them, and the kick and submit buttons; kick is off on the player's own record.
#pragma once

#include "orvane/minigames/view/VMiniGameGuildMemberEdit.h"
#include "orvane/promise/Promise.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace orvane {

class Button;
class MiniGameGuildMember;
class Select;
class Text;

namespace community {

class VMiniGameGuildMemberEdit : public orvane::VMiniGameGuildMemberEdit {
public:
    static constexpr std::int32_t GAP = 40;
    static constexpr std::int32_t BUTTONS_GAP = 20;

    struct Data {
        // The editing player's own level: the highest one offered.
        std::uint32_t rightsMax = 0;
        std::shared_ptr<MiniGameGuildMember> member;
        std::function<Promise<void>()> submitFn;
        std::function<Promise<void>()> kickFn;
    };

    explicit VMiniGameGuildMemberEdit(MiniGame* game);

    using Container::setup;
    void setup(const Data& data);
    void resize(double width, double height) override;

    // The level chosen in the select.
    std::uint32_t selectedRights() const;

    std::uint32_t rightsMax = 0;
    std::shared_ptr<MiniGameGuildMember> member;
    std::function<Promise<void>()> submitFn;
    std::function<Promise<void>()> kickFn;

    std::shared_ptr<Select> rights;
    std::shared_ptr<Text> rightsText;
    std::shared_ptr<Container> buttons;
    std::shared_ptr<Button> kick;
    std::shared_ptr<Button> submit;
};

} // namespace community
} // namespace orvane
