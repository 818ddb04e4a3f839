/*
 * Builds a guild chat screen from fixed data: a bottom-anchored list of mixed rows, and an input
 * whose suggestions are open. Each chat item carries a "kind" that selects one of three row pools;
 * a row then receives its width through setW() and its content through setData(), and places its
 * children from these. Message rows work out their own height from the wrapped text, while notices
 * and gifts have a fixed one. The returned root owns both the display tree and the suggestions
 * object, so it must outlive the drawing.
 */
#include "screenshot/DynamicListScene.h"

#include "orvane/scene/containers/InfiniteContainerItem.h"
#include "orvane/scene/containers/InfiniteDynamicListInverted.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/controls/InputAutoComplete.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputSettings.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/utils/ObjectPool.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Texture.h"
#include "screenshot/SceneAssets.h"

#include <algorithm>
#include <array>
#include <string>

namespace screenshot {

namespace {

using orvane::Value;

constexpr std::uint32_t kBackdrop = 0x1C2233;

// The 100 by 30 box is only a starting size; the rows set the real width once they know their own.
// With autoSize left at "none" the rows also set the height where it matters, while "vertical"
// lets the box follow the wrapped text.
std::shared_ptr<orvane::Text> label(double size, std::uint32_t color, const char* align = "left",
                                    const char* verticalAlign = "top", const char* autoSize = "none") {
    auto l = std::make_shared<orvane::Text>(100, 30);
    l->setSettings(
        std::make_shared<orvane::TextSettings>("dejavu", size, color, false, align, verticalAlign, false, autoSize));
    return l;
}

// A member's message: a bubble with the author above the wrapped text; as high as the text needs.
class MessageRow : public orvane::InfiniteContainerItem {
public:
    MessageRow() {
        addChild(bubble_);
        addChild(name_);
        addChild(body_);
        name_->setPosition(14, 8);
        body_->setPosition(14, 36);
    }
    // New text can wrap into a different number of lines at the same width, so the height is
    // worked out again here as well as in setW().
    void setData(const Value& value) override {
        name_->setText(value["from"].get<std::string>());
        body_->setText(value["text"].get<std::string>());
        layout();
    }
    void setW(double value) override {
        InfiniteContainerItem::setW(value);
        layout();
    }

private:
    // The body's width has to be set before boxHeight() is read, since the wrapping decides the
    // height. At a row width of 500 the bubble is 460 wide and the texts 432, which leaves 14 on
    // each side; a body box of 50 gives a row height of 36 + 50 + 12 = 98. The final setH() gives
    // the row that height, so rows of one list differ.
    void layout() {
        const double bubbleW = std::max(0.0, w() - 40);
        name_->setWidth(bubbleW - 28);
        body_->setWidth(bubbleW - 28);
        const double height = 36 + body_->boxHeight() + 12;
        bubble_->readjustSize(bubbleW, height);
        setH(height);
    }

    std::shared_ptr<rt::Quad> bubble_ = std::make_shared<rt::Quad>(10, 10, 0x34405C);
    std::shared_ptr<orvane::Text> name_ = label(20, 0xF2C14E);
    std::shared_ptr<orvane::Text> body_ = label(22, 0xFFFFFF, "left", "top", "vertical");
};

// A notice of the guild: one centred grey line.
class NoticeRow : public orvane::InfiniteContainerItem {
public:
    NoticeRow() {
        addChild(text_);
        setH(30);
    }
    void setData(const Value& value) override { text_->setText(value["text"].get<std::string>()); }
    // The text box spans the whole row, 30 high like the row itself, so that the centring in both
    // directions is relative to the row.
    void setW(double value) override {
        InfiniteContainerItem::setW(value);
        text_->setWidth(value);
        text_->setHeight(30);
    }

private:
    std::shared_ptr<orvane::Text> text_ = label(18, 0x9AA4B8, "center", "center");
};

// A gift to the guild: a gem beside the line on a warm band.
class GiftRow : public orvane::InfiniteContainerItem {
public:
    explicit GiftRow(std::shared_ptr<rt::Texture> gem) : gem_(std::make_shared<rt::Image>(std::move(gem))) {
        addChild(band_);
        addChild(gem_);
        addChild(text_);
        // Scales the gem to 44 points high whatever the size of its region: a picture 88 high gets
        // 0.5. The lower bound of 1 keeps an empty picture from dividing by zero. With y = 10 the
        // gem is centred in the 64-point row.
        gem_->setScale(44 / std::max(1.0, gem_->height()));
        gem_->setPosition(14, 10);
        text_->setPosition(72, 0);
        setH(64);
    }
    void setData(const Value& value) override { text_->setText(value["text"].get<std::string>()); }
    void setW(double value) override {
        InfiniteContainerItem::setW(value);
        band_->readjustSize(value, 64);
        // 86 is the text's left edge at 72 plus a right margin of 14, so a row of 500 leaves 414
        // for the text. The clamp keeps a row narrower than that from asking for a negative width.
        text_->setWidth(std::max(0.0, value - 86));
        text_->setHeight(64);
    }

private:
    std::shared_ptr<rt::Quad> band_ = std::make_shared<rt::Quad>(10, 64, 0x4A3B1E);
    std::shared_ptr<rt::Image> gem_;
    std::shared_ptr<orvane::Text> text_ = label(20, 0xFFE08A, "left", "center");
};

// A suggested member: a name on a light row with a line beneath.
class SuggestionRow : public orvane::InfiniteContainerItem {
public:
    SuggestionRow() {
        addChild(line_);
        addChild(name_);
        name_->setX(16);
    }
    void setData(const Value& value) override { name_->setText(value.get<std::string>()); }
    void setW(double value) override {
        InfiniteContainerItem::setW(value);
        line_->readjustSize(value, 1);
        name_->setWidth(std::max(0.0, value - 32));
    }
    // The line follows the row's bottom edge: at a height of 60 it lies at y = 59 and is 1 high.
    // Its width comes from setW(), so both setters are needed before the row looks right.
    void setH(double value) override {
        InfiniteContainerItem::setH(value);
        line_->setY(value - 1);
        name_->setHeight(value);
    }

private:
    std::shared_ptr<rt::Quad> line_ = std::make_shared<rt::Quad>(10, 1, 0xC8CDD8);
    std::shared_ptr<orvane::Text> name_ = label(24, 0x1C2233, "left", "center");
};

// The scene's root keeps the suggestions alive while they are closed, as their owner view would.
class ChatScene : public rt::DisplayObjectContainer {
public:
    std::shared_ptr<orvane::InputAutoComplete> suggestions;
};

// Listed from oldest to newest. Messages alone have a "from", which MessageRow reads; the other
// rows read just "text".
Value chat() {
    const auto message = [](const char* from, const char* text) {
        return Value{{"kind", "message"}, {"from", from}, {"text", text}};
    };
    return Value::array({
        Value{{"kind", "notice"}, {"text", "Mia joined the guild"}},
        message("Mia", "Hello everyone! Happy to be here."),
        message("Leo", "Welcome Mia! We are clearing the ice levels this week, join us when you can."),
        Value{{"kind", "gift"}, {"text", "Leo sent 5 lives to the guild"}},
        message("Ana", "Thanks Leo!"),
        Value{{"kind", "notice"}, {"text", "Ana completed level 42"}},
        message("Gregor", "Who can help with level 43? The chest in the corner is tricky."),
    });
}

} // namespace

std::shared_ptr<rt::DisplayObjectContainer> DynamicListScene::build(const SceneAssets& assets) {
    // The labels name their font as "dejavu", so it has to be registered before the first of them
    // is drawn. A font already registered under that name is kept, which lets several scenes be
    // built in a row.
    if (rt::Scene* scene = rt::Scene::current(); scene && !scene->getBitmapFont("dejavu"))
        scene->registerBitmapFont(assets.labelFont(), "dejavu");
    auto root = std::make_shared<ChatScene>();
    root->addChild(std::make_shared<rt::Quad>(kWidth, kHeight, kBackdrop));

    // One pool per kind of row, shared with the list's factory so that they live as long as it does.
    using Pool = orvane::ObjectPool<orvane::Container>;
    auto gem = assets.region("gem_red");
    // The array order must match the indices returned by the factory below: 0 message, 1 notice, 2
    // for any other kind. The factory returns a reference into this array, so it captures the
    // shared pointer and not a copy of the pools.
    auto pools = std::make_shared<std::array<Pool, 3>>(std::array<Pool, 3>{
        Pool([] { return std::make_shared<MessageRow>(); }),
        Pool([] { return std::make_shared<NoticeRow>(); }),
        Pool([gem] { return std::make_shared<GiftRow>(gem); }),
    });
    auto list = root->addChild(std::make_shared<orvane::InfiniteDynamicListInverted>(
        [pools](const Value& item) -> Pool& {
            const std::string& kind = item["kind"].get_ref<const std::string&>();
            return (*pools)[kind == "message" ? 0 : kind == "notice" ? 1 : 2];
        },
        16));
    // The list ends at y = 20 + 324 = 344, which leaves a gap of 20 above the input at 364.
    list->setPosition(20, 20);
    list->resize(500, 324); // the top edge falls in the gap above the gift
    list->setItems(chat());
    list->tail(0);

    auto settings = std::make_shared<orvane::InputSettings>();
    settings->textSettings = std::make_shared<orvane::TextSettings>("dejavu", 24, 0x1C2233, false, "left");
    settings->setPadding(16);
    auto input = root->addChild(std::make_shared<orvane::Input>(settings));
    input->addBackground(std::make_shared<rt::Quad>(10, 10, 0xFFFFFF));
    input->setPlaceHolder("Search a member");
    input->resize(500, 60);
    input->setPosition(20, 364);
    input->setText("gr");

    // A reference to the root's member, so the object assigned here is still owned after this
    // function returns.
    auto& suggestions = root->suggestions;
    // The names mix ones that begin with the typed letters, such as Grace, ones that hold them
    // further in, such as Agrippa, and ones without them, such as Leo.
    suggestions = std::make_shared<orvane::InputAutoComplete>(
        Value{"Gregor", "Agrippa", "Mia", "Margret", "Grace", "Leo", "Ingrid", "Tigran", "Ana", "Greta"});
    suggestions->spacing.setPadding(10);
    suggestions->addBackground(std::make_shared<rt::Quad>(10, 10, 0xE6E9F0));
    suggestions->addList(std::make_shared<orvane::InfiniteList>(orvane::InfiniteList::factoryOf<SuggestionRow>(), 60));
    // The input already holds its text, size and position here, and it is attached before
    // suggest() asks for the list.
    suggestions->attachTo(input);
    suggestions->suggest();
    return root;
}

} // namespace screenshot
