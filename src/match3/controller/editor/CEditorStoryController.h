// The base of the editor's controllers: the app's editor modifier, or null when none is installed.
#pragma once

#include "match3/controller/app/CController.h"

#include <memory>

namespace match3 {

class CMainEditorModifier;

class CEditorStoryController : public CController {
public:
    explicit CEditorStoryController(CMain* cmain);

    const std::shared_ptr<CMainEditorModifier> cmainEditorModifier;
};

} // namespace match3
