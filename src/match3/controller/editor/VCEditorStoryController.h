// The base of the editor's view-controllers: the app's editor modifier, or null when none is installed.
#pragma once

#include "match3/viewcontroller/VCController.h"

#include <memory>

namespace match3 {

class CMainEditorModifier;

class VCEditorStoryController : public VCController {
public:
    explicit VCEditorStoryController(CMain* cmain);

    const std::shared_ptr<CMainEditorModifier> cmainEditorModifier;
};

} // namespace match3
