/*
 * Puts the app into editor mode and answers the editor's questions to it with defaults that a
 * subclass can override. install stores the modifier in the app and then runs init, which makes
 * the theme that ready later initialises.
 */
#include "match3/controller/editor/CMainEditorModifier.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorStory.h"
#include "match3/controller/editor/EditorTheme.h"
#include "orvane/Err.h"

namespace match3 {

void CMainEditorModifier::install(const std::shared_ptr<CMainEditorModifier>& modifier) {
    modifier->cmain.editorModifier = modifier;
    modifier->init();
}

void CMainEditorModifier::init() {
    CMain::IS_EDITOR = true;
    cmain.themeEditor = orvane::MiniGameTheme::create<EditorTheme>(&cmain, "en");
}

orvane::Promise<void> CMainEditorModifier::setup() {
    return orvane::Promise<void>::resolvedWith();
}

void CMainEditorModifier::ready() {
    if (cmain.themeEditor)
        cmain.themeEditor->init();
}

// The story controller is looked up on each call, so the answer follows whichever one the app
// holds then; any other type gives null.
std::shared_ptr<StoryParagraph> CMainEditorModifier::selectedParagraph() const {
    const auto* sheets = dynamic_cast<const CEditorStory*>(cmain.ceditorStory.get());
    return sheets ? sheets->selectedParagraph : nullptr;
}

// Callers must handle the rejection, as this base has no file picker.
orvane::Promise<std::string> CMainEditorModifier::browseForFile(const std::optional<std::string>&) {
    return orvane::Promise<std::string>::rejectedWith(orvane::Err::CANCELLED);
}

} // namespace match3
