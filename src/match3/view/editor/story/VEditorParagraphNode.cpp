/*
 * Builds a fixed-size box from a quad and, when a theme is available, a text label of the same
 * size on top. setup() swaps the paragraph shown and rewrites the label, while the colour is set
 * separately and lives in the quad alone.
 */
#include "match3/view/editor/story/VEditorParagraphNode.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/story/StoryParagraph.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/Quad.h"

namespace match3 {

VEditorParagraphNode::VEditorParagraphNode(CMain* cmain, double width, double height)
    : VContainer(cmain), width_(width), height_(height) {
    background = std::make_shared<rt::Quad>(width, height, WHITE);
    addChild(background);
    // The editor theme is preferred and the container's own theme is the fallback; with neither,
    // label stays null and the box is just a coloured quad.
    const auto& editorTheme = cmain->themeEditor ? cmain->themeEditor : theme;
    if (editorTheme) {
        // The theme's settings are cloned because the colour and alignment below must not leak
        // into other texts that share them.
        auto settings = editorTheme->textSettingsDefault ? editorTheme->textSettingsDefault->cloneSettings()
                                                         : std::make_shared<orvane::TextSettings>();
        // Dark on the box's light colours.
        settings->setColor(0x000000);
        settings->setHorizontalAlign("center");
        settings->setVerticalAlign("center");
        label = editorTheme->createText(settings);
        label->setWidth(width);
        label->setHeight(height);
        label->setTouchable(false);
        addChild(label);
    }
}

VEditorParagraphNode::~VEditorParagraphNode() = default;

std::string VEditorParagraphNode::labelOf(const StoryParagraph& paragraph) {
    // Id "12", name "Intro" and 3 tasks give "#12 Intro (3)"; an empty id gives "#? Intro (3)".
    return "#" + (paragraph.id.empty() ? std::string("?") : paragraph.id) + " " + paragraph.name + " (" +
           std::to_string(paragraph.tasks) + ")";
}

void VEditorParagraphNode::setup(const std::shared_ptr<StoryParagraph>& shown) {
    paragraph = shown;
    // A null paragraph blanks the text, so a reused box does not keep the old label.
    if (label)
        label->setText(shown ? labelOf(*shown) : std::string());
}

void VEditorParagraphNode::setColor(std::uint32_t value) {
    background->setColor(value);
}

std::uint32_t VEditorParagraphNode::color() const {
    return background->color();
}

} // namespace match3
