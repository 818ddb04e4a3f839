// The create and edit form of a guild: name, description, country, the recruiting method with the
// points asked of an open guild's new members, and the submit button, which carries the price when
// the game asks one. It only checks its fields, shaking those that fail, and calls back.
#pragma once

#include "orvane/minigames/view/VMiniGameGuildEdit.h"
#include "orvane/promise/Promise.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Texture;
}

namespace orvane {

class Button;
class Input;
class Member;
class MiniGameGuild;
class OnceAnimationShake;
class Select;
class TextArea;

namespace community {

class VMiniGameGuildEdit : public orvane::VMiniGameGuildEdit {
public:
    static constexpr std::size_t TITLE_MIN = 4;
    static constexpr std::size_t TITLE_MAX = 25;
    static constexpr std::size_t DESCRIPTION_MIN = 0;
    static constexpr std::size_t DESCRIPTION_MAX = 1000;
    static constexpr std::int32_t GAP = 20;

    struct Data {
        // Gives a new guild its country.
        std::shared_ptr<Member> member;
        // None for a new guild.
        std::shared_ptr<MiniGameGuild> guild;
        std::vector<std::string> countries;
        // Shown on the submit button when above 0.
        double price = 0;
        std::shared_ptr<rt::Texture> currency;
        // Called once the form is valid.
        std::function<Promise<void>()> submitFn;
    };

    explicit VMiniGameGuildEdit(MiniGame* game);
    ~VMiniGameGuildEdit() override;

    using Container::setup;
    void setup(const Data& data);
    void resize(double width, double height) override;

    // The submit button's tap: the checks, the shakes, then submitFn's promise when all passed.
    Promise<void> submitForm();

    std::string recruitingMethod() const;
    // The whole number at the start of the text ("12abc" is 12); none when it starts with none.
    static std::optional<std::int64_t> leadingInteger(const std::string& text);
    // Characters, not bytes.
    static std::size_t length(const std::string& text);

    std::shared_ptr<Member> member;
    std::shared_ptr<MiniGameGuild> guild;
    std::vector<std::string> countries;
    double price = 0;
    std::shared_ptr<rt::Texture> currency;
    std::function<Promise<void>()> submitFn;

    std::shared_ptr<Input> title;
    std::shared_ptr<TextArea> description;
    std::shared_ptr<Select> country;
    std::shared_ptr<Container> options;
    std::shared_ptr<Select> recruiting;
    std::shared_ptr<Input> points;
    std::shared_ptr<Button> submit;

private:
    void showPoints();
    void placePrice();
    void shake(const std::shared_ptr<rt::DisplayObject>& field);

    std::vector<std::shared_ptr<OnceAnimationShake>> shakes_;
};

} // namespace community
} // namespace orvane
