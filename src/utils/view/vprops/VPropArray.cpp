/*
 * Edits a list prop through a row of buttons rebuilt from its data. The Add button and a chosen
 * suggestion go through addValue, a press on a value goes through removeValue, and both change the
 * prop and then call dispatchInput. That signal returns to updateDisplay, which replaces the value
 * buttons and lays the row out again.
 */
#include "utils/view/vprops/VPropArray.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/InputAutoComplete.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/Text.h"
#include "utils/model/props/PropArray.h"

namespace utils {

using orvane::Value;

std::shared_ptr<rt::DisplayObject> VPropArray::createVControl() {
    auto row = std::make_shared<orvane::Container>();
    input = theme->createTextInput(INPUT_WIDTH, 0, false);
    row->addChild(input);
    addButton = theme->createButton(std::string("Add"));
    addButton->click = [this] { addValue(); };
    row->addChild(addButton);
    return row;
}

void VPropArray::setup(const std::shared_ptr<Prop>& shown) {
    VProp::setup(shown);
    auto* list = dynamic_cast<PropArray*>(prop.get());
    if (!list || !list->hasAutocomplete() || autocomplete)
        return;
    autocomplete = list->autocompleteFunction ? theme->createAutoComplete() : theme->createAutoComplete();
    if (list->autocompleteFunction)
        autocomplete->items = orvane::InputAutoComplete::Fetcher(list->autocompleteFunction);
    else
        autocomplete->items = list->autocompleteList;
    std::shared_ptr<rt::DisplayObjectContainer> root = game && game->scene ? game->scene->root() : nullptr;
    autocomplete->attachTo(input, root);
    autocomplete->signalSelected.add([this](const Value& chosen) { addValue(chosen); });
}

bool VPropArray::addValue(const Value& chosen) {
    auto* list = dynamic_cast<PropArray*>(prop.get());
    if (!list)
        return false;
    // Null is what the Add button passes, and it selects the typed text, so an empty field becomes
    // an empty string and is refused below.
    const Value candidate = chosen.is_null() ? Value(input->text()) : chosen;
    if ((candidate.is_string() && candidate.get_ref<const std::string&>().empty()) || candidate.is_null() ||
        list->contains(candidate))
        return false;
    list->add(candidate);
    // Reached only after an add, so refused text stays in the field.
    input->setText("");
    dispatchInput();
    return true;
}

orvane::Promise<void> VPropArray::removeValue(const Value& value) {
    // The answer can come after the view is gone, so the handler checks life before it touches
    // this. A rejected prompt leaves the list as it was.
    std::weak_ptr<rt::DisplayObject> life = weak_from_this();
    return game->ui->showConfirm("Delete ?")
        .then(
            [this, life, value](bool) {
                if (life.expired())
                    return;
                if (auto* list = dynamic_cast<PropArray*>(prop.get())) {
                    list->remove(value);
                    dispatchInput();
                }
            },
            [](const orvane::Reason&) {});
}

void VPropArray::updateDisplay() {
    VProp::updateDisplay();
    auto row = std::dynamic_pointer_cast<orvane::Container>(vcontrol);
    // valueButtons is what tells the value buttons from the row's input and Add button, so the old
    // ones must leave the row before it is cleared.
    for (const auto& b : valueButtons) {
        row->removeChild(b.get());
        b->dispose();
    }
    valueButtons.clear();
    if (prop && prop->data().is_array())
        for (const Value& value : prop->data()) {
            auto b = theme->createButton(valueText(value));
            // The press comes after this loop has ended, so the lambda keeps its own copy of the
            // value.
            b->click = [this, value] { return removeValue(value); };
            row->addChild(b);
            valueButtons.push_back(b);
        }
    layoutControl();
}

// Places the value buttons from the left, then the input, then Add, with GAP between them. With a
// prop width of 100 and two values, the buttons stand at 0 and 110, the input at 220 and Add at
// 430.
void VPropArray::layoutControl() {
    const int width = prop ? prop->width : 200;
    const double height = std::max(1.0, h() - NAME_HEIGHT);
    double x = 0;
    for (const auto& b : valueButtons) {
        b->setX(x);
        b->resize(width, height);
        x += width + GAP;
    }
    input->setX(x);
    input->resize(INPUT_WIDTH, height);
    addButton->setX(x + INPUT_WIDTH + GAP);
    addButton->resize(std::max(1.0, addButton->w()), height);
}

// Bypasses VProp::setW, which would also set the width of the row as a whole; layoutControl sizes
// its parts one by one.
void VPropArray::setW(double value) {
    Container::setW(value);
    Container::setWidth(*vname, value);
    layoutControl();
}

void VPropArray::setH(double value) {
    Container::setH(value);
    layoutControl();
}

void VPropArray::dispose() {
    // The suggestion list is not added as a child of this view, so it is disposed here by hand.
    if (autocomplete) {
        autocomplete->dispose();
        autocomplete.reset();
    }
    VProp::dispose();
}

} // namespace utils
