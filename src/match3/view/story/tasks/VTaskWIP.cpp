/*
 * Runs the base set-up, then puts a fixed translated text on the row and hides its button.
 */
#include "match3/view/story/tasks/VTaskWIP.h"

#include "match3/controller/app/CMain.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"

namespace match3 {

void VTaskWIP::setup(const Data& data) {
    VTask::setup(data);
    label->setText(cmain->lang.t("tasks.wip"));
    button->setVisible(false);
}

} // namespace match3
