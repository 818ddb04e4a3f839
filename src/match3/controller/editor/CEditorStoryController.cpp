/*
 * Hands the app to the base controller and keeps its editor modifier, null when it is another
 * class.
 */
#include "match3/controller/editor/CEditorStoryController.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CMainEditorModifier.h"

namespace match3 {

CEditorStoryController::CEditorStoryController(CMain* cmain_)
    : CController(cmain_), cmainEditorModifier(std::dynamic_pointer_cast<CMainEditorModifier>(cmain_->editorModifier)) {
}

} // namespace match3
