// The story controller: the story of the configuration, one chapter built at a time from the
// content store, the player's place in the current chapter restored from the member data, which
// paragraphs are open and which open next, and the track put in the state the story left it in.
// It shows nothing: the story player plays, the tasks controller makes tasks, the track controller
// owns zones and entities.
#pragma once

#include "match3/controller/app/CController.h"
#include "match3/controller/app/seams/ICStory.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {

class CTrack;
class Level;
class Player;
class Story;
class StoryChapter;
class StoryParagraph;
class StoryStep;
class Task;
class TrackEntity;

class CStory : public CController, public ICStory {
public:
    explicit CStory(CMain* cmain);
    ~CStory() override;

    // Built by the last setStoryData; null before.
    std::shared_ptr<Story> story;

    // {"chapters": [{"id", "name", "zone"}]}: a new story of unloaded chapters in that order. A
    // zone that names a zone in the track's namesToIds takes the mapped id.
    void setStoryData(const orvane::Value& data) override;
    // The same shape from the current story.
    orvane::Value getStoryData() const;

    // The player's chapter (the first one for a new player) made current, loaded with its zone,
    // then the progress restored. A chapter id that names no chapter of the story, or a story
    // without chapters, rejects "notFound", one that cannot be a store key "invalidData"; both
    // leave the player as it was.
    orvane::Promise<void> loadCurrentChapter() override;
    // The chapter and, at the same time, its zone.
    orvane::Promise<void> loadChapterAndZones(const std::string& id);
    // The chapter built from its document once; an id that cannot be a store key rejects
    // "invalidData" without a request, one that names no chapter "notFound".
    orvane::Promise<std::shared_ptr<StoryChapter>> loadChapter(const std::string& id);
    StoryChapter& buildChapter(const orvane::Value& document, StoryChapter& chapter);
    std::shared_ptr<StoryParagraph> createParagragh(const orvane::Value& entry);
    // The stored progress put into the current chapter: the repaired record, its open paragraphs
    // sorted by distance (equal distances in the record's order) without the ancestors of others,
    // the heads when none is left; the record is then written again.
    void setupCurrentChapter();
    // The player's chapter id and record from the current chapter and its open paragraphs.
    void updatePlayerProgressData();

    // Finished and seen, what follows unlocked, the member data saved.
    void endParagraph(StoryParagraph& paragraph);
    // The first open paragraph that is complete and not seen.
    std::shared_ptr<StoryParagraph> getNextUnseenParagraph() const;
    // The successors of seen open paragraphs that every predecessor now allows (and the
    // publication depth, unless levels are skipped) replace their predecessors in the open list.
    void unlockNewParagraphs();
    // The next chapter, if any, from its heads; else the same chapter again with the same record.
    orvane::Promise<void> endChapter(StoryChapter& chapter);

    // The entities of the step's chapter zone that a track step targets: one by id, else a group,
    // else a file group, else none.
    std::vector<std::shared_ptr<TrackEntity>> getStepEntities(const StoryStep& step) const;
    // The zone restored, then the animation steps of every ancestor of an open paragraph and of
    // every seen open paragraph applied once, ancestors first.
    void skipToCurrentProgress() override;
    // The paragraph's animation steps up to the given one (its last with `all`) applied without
    // playing; with `all` it is finished, else unfinished. A paragraph without steps is left as it is.
    virtual void skipParagraph(StoryParagraph& paragraph, bool all = false, const StoryStep* step = nullptr);
    // The editor's replay: every paragraph nearer the heads than this one applied, then this one
    // up to the step. Throws outside the editor.
    std::vector<std::shared_ptr<TrackEntity>> skipTo(StoryParagraph& paragraph, const StoryStep* step = nullptr);

    // The level every task plays: the current one of the player's "default" episodes.
    std::shared_ptr<Level> getTaskLevel(const Task* task = nullptr) const;
    // "Level | Distance | Missions | Name (x/total)" and one line per task of the chapter.
    static std::string createTaskList(StoryChapter& chapter);

    std::shared_ptr<StoryChapter> getCurrentChapter() const override;

protected:
    Player& player() const;
    // The app's track controller.
    CTrack& track() const;
    // The open paragraphs in the record's order, the record repaired in place.
    std::vector<std::shared_ptr<StoryParagraph>> restoreRecord(StoryChapter& chapter);
};

} // namespace match3
