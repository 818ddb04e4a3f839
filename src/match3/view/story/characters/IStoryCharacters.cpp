/*
 * Finds the app's story characters by a cast from its IVCStory; when the cast fails, or there is
 * no story player, one shared fallback that makes picture characters answers.
 */
#include "match3/view/story/characters/IStoryCharacters.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCStory.h"
#include "match3/view/story/characters/VCharacterImage.h"

namespace match3 {

IStoryCharacters& IStoryCharacters::of(const CMain& cmain) {
    if (auto* player = dynamic_cast<IStoryCharacters*>(cmain.vcstory.get()))
        return *player;
    static NullStoryCharacters none;
    return none;
}

std::shared_ptr<VCharacter> NullStoryCharacters::createVCharacter(CMain* cmain, bool isLeft) {
    return std::make_shared<VCharacterImage>(cmain, isLeft);
}

} // namespace match3
