// A full-screen background with the brand image near the bottom and, in its login variant, a column
// of login buttons (social network, guest, the maker's account) set up with which to show and what
// to call. The plain variant, without buttons, serves the shell as a simple background.
#pragma once

#include "orvane/scene/containers/Container.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {
class Texture;
}

namespace orvane {

class Button;
class Image;

class VMiniGameHomeScreen : public Container {
public:
    // Reads loginFacebook, loginGuest and loginOrvane (connectFn and loginFn are set directly), then
    // shows only the buttons whose flag is set.
    void setup(const Value& data) override;

    void resize(double width, double height) override;

    void addBackgroundQuad(std::uint32_t color = 0);
    void addBackgroundImage(const std::shared_ptr<rt::Texture>& texture);
    void addBrandImage(const std::shared_ptr<rt::Texture>& texture);
    void addButtonList(std::uint32_t margin, std::int32_t gap);
    void addFacebookButton(const std::shared_ptr<Button>& b);
    void addGuestButton(const std::shared_ptr<Button>& b);
    void addOrvaneButton(const std::shared_ptr<Button>& b);
    // Appended to the list, whose layout is updated.
    void addButton(const std::shared_ptr<Button>& b);

    void onFacebook();
    void onGuest();
    void onOrvane();

    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<Container> buttonList;
    std::uint32_t buttonListMargin = 0;
    std::vector<std::shared_ptr<Button>> buttons;
    std::shared_ptr<Button> buttonFacebook;
    std::shared_ptr<Button> buttonGuest;
    std::shared_ptr<Button> buttonOrvane;
    std::shared_ptr<Image> brand;
    bool loginFacebook = false;
    bool loginGuest = false;
    bool loginOrvane = false;
    // Given true for the social-network login, false for the guest login; none: nothing happens.
    std::function<void(bool)> connectFn;
    std::function<void()> loginFn;

    static const SetterTable<VMiniGameHomeScreen>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;

private:
    void updateList();
};

} // namespace orvane
