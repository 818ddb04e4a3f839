// What the store asks of a document before it makes it live: what the game's readers need to start and
// play on it. The episodes configuration is checked as EpisodesCheck says; the story configuration, the
// chapters, the zones, the track's asset table and the levels (also below a key prefix) as below. The
// game's readers themselves log what they read on past, through the process's one log, which the game
// and the editor that hold this server in process write from their own thread: so the checks are made
// here, with the level reader's own tables of objective kinds and board sizes.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class ContentCheck {
public:
    struct Problem {
        // "chapter 3 names the unknown zone 9", …
        std::string text;
        // {"problem": "unknownZone", "chapter": "3", "zone": "9"}, …
        nlohmann::ordered_json params;
    };

    // The first problem the document of that key holds, or none; keys of no known kind hold none.
    //   story/config: "zones" holds a list "zones" of objects with distinct ids; "story" holds a non-empty
    //     list "chapters" of objects with distinct ids, each naming one of those zones by id or name. Ids
    //     are letters, digits, "_" and "-", as content keys are made of them.
    //   story/chapter/ID: an object; "paragraphs", when present, a list of objects with distinct ids
    //     (texts or numbers), each with lists of "steps" (objects) and "next" (texts) when present.
    //   track/zone/ID: an object; "entities", when present, a list of objects, named ("i") at most once.
    //   track/assets: an object of objects whose "w", "h", "s", "tX" and "tY" are numbers when present.
    //   level/ID: an object with "size" [width, height] of 1 to the reader's largest side, a list "cells"
    //     of width × height entries (null, a text or an object), "objectives" (when present) a list of
    //     objects of the kinds the reader knows, and "teleporters", "walls" and "hidden" lists when present.
    static std::optional<Problem> find(std::string_view key, const nlohmann::ordered_json& document);
    // Refuses with EpisodesCheck's refusal for an episodes configuration, else with "request.invalidData"
    // and params {"key", "problem", …}.
    static void check(std::string_view key, const nlohmann::ordered_json& document);
};

} // namespace devserver
