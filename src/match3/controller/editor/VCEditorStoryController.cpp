/*
 * Reads the modifier once, at construction, so a view-controller made before one is installed
 * keeps null for good.
 */
#include "match3/controller/editor/VCEditorStoryController.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CMainEditorModifier.h"

namespace match3 {

VCEditorStoryController::VCEditorStoryController(CMain* cmain_)
    : VCController(cmain_),
      cmainEditorModifier(std::dynamic_pointer_cast<CMainEditorModifier>(cmain_->editorModifier)) {}

} // namespace match3
