// What the story views ask of the story player: a new character view for a side, and the names of
// the characters that a text mentions. The story player implements it beside IVCStory; an app
// whose story player does not gets NullStoryCharacters.
#pragma once

#include <memory>
#include <string>

namespace match3 {

class CMain;
class VCharacter;

class IStoryCharacters {
public:
    virtual ~IStoryCharacters() = default;

    // Not yet set up.
    virtual std::shared_ptr<VCharacter> createVCharacter(CMain* cmain, bool isLeft) = 0;
    virtual std::string replaceCharacterMentions(const std::string& text) = 0;

    // The app's story player when it is one; else a shared null one.
    static IStoryCharacters& of(const CMain& cmain);
};

// Picture characters; texts unchanged.
class NullStoryCharacters : public IStoryCharacters {
public:
    std::shared_ptr<VCharacter> createVCharacter(CMain* cmain, bool isLeft) override;
    std::string replaceCharacterMentions(const std::string& text) override { return text; }
};

} // namespace match3
