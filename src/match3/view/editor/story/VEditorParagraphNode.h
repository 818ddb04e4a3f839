// One paragraph's box in the chapter graph: a quad whose colour shows its state, under a label
// with the paragraph's id, name and tasks.
#pragma once

#include "match3/view/ui/VContainer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orvane {
class Text;
}
namespace rt {
class Quad;
}

namespace match3 {

class StoryParagraph;

class VEditorParagraphNode : public VContainer {
public:
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::uint32_t GREEN = 0x00FF00;
    static constexpr std::uint32_t RED = 0xFF0000;

    VEditorParagraphNode(CMain* cmain, double width, double height);
    ~VEditorParagraphNode() override;

    std::shared_ptr<StoryParagraph> paragraph;
    std::shared_ptr<rt::Quad> background;
    std::shared_ptr<orvane::Text> label;

    // "#" + id ("?" when empty) + " " + name + " (" + tasks + ")".
    static std::string labelOf(const StoryParagraph& paragraph);

    void setup(const std::shared_ptr<StoryParagraph>& shown);
    using VContainer::setup;
    void setColor(std::uint32_t color);
    std::uint32_t color() const;
    double w() const override { return width_; }
    double h() const override { return height_; }

private:
    double width_;
    double height_;
};

} // namespace match3
