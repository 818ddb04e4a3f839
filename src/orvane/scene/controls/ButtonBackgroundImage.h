// A button background of one texture per state; a missing texture is stood in for by another one,
// tinted: down by the up texture darkened, disabled by the down look greyed.
#pragma once

#include "orvane/scene/controls/IButtonBackground.h"
#include "orvane/scene/display/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orvane {

class ButtonBackgroundImage : public Image, public IButtonBackground {
public:
    using TexturePtr = std::shared_ptr<rt::Texture>;

    explicit ButtonBackgroundImage(TexturePtr textureUp, TexturePtr textureDown = nullptr,
                                   TexturePtr textureDisabled = nullptr, TexturePtr textureSelected = nullptr,
                                   std::uint32_t tintDown = 0x555555, std::uint32_t tintDisabled = 0x777777);

    void setState(std::string_view state) override;
    const std::string& state() const override { return state_; }
    std::shared_ptr<IButtonBackground> clone() const override;

    // Each setter replaces one texture and shows the remembered state again.
    const TexturePtr& up() const { return up_; }
    void setUp(TexturePtr t);
    const TexturePtr& down() const { return down_; }
    void setDown(TexturePtr t);
    const TexturePtr& disabled() const { return disabled_; }
    void setDisabled(TexturePtr t);
    const TexturePtr& selected() const { return selected_; }
    void setSelected(TexturePtr t);

    std::uint32_t tintDown;
    std::uint32_t tintDisabled;

private:
    TexturePtr up_, down_, disabled_, selected_;
    std::string state_ = "up";
};

} // namespace orvane
