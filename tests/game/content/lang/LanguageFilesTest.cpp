// Both language files hold every text the game asks for. The keys come from the code and the
// content themselves, so a new one cannot slip by:
// - every string literal of src/ shaped like a key of the files (a dotted name whose first part
//   begins keys of the files), and every literal given straight to a lookup (t, st, has), is a key,
//   unless the table below says what else it is;
// - every such literal that ends in "." begins keys made while the game runs: the table of families
//   below says what follows it, from the game's own data where the game has it;
// - the story's dialogue lines, paragraph titles and characters, and the shop's tags, come from the
//   content and the story's character table.
// A literal that is none of these fails the test until its texts are written or its line is added.
#include "common/SourceRoot.h"
#include "match3/model/story/DataCharacters.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kRoot = testsupport::sourceRoot();

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Json readJson(const fs::path& file) {
    return Json::parse(read(file));
}

struct Literal {
    std::string text;
    std::string where;     // file:line
    bool lookedUp = false; // given straight to t, st or has
};

// The string literals of one C++ file, comments and raw strings left out.
void literalsOf(const fs::path& file, std::vector<Literal>& out) {
    const std::string source = read(file);
    const std::string shown = fs::relative(file, kRoot).string();
    static const std::regex lookup(R"((?:\bt|\bhas|\bst\s*\([^,()]*,)\s*\(?\s*$)");
    int line = 1;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            i = source.find('\n', i);
            if (i == std::string::npos)
                return;
            --i;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            const std::size_t end = source.find("*/", i + 2);
            for (std::size_t k = i; k < end && k < source.size(); ++k)
                line += source[k] == '\n';
            if (end == std::string::npos)
                return;
            i = end + 1;
        } else if (c == '\'') {
            // A character literal, such as '"'.
            i += source[i + 1] == '\\' ? 3 : 2;
        } else if (c == 'R' && i + 1 < source.size() && source[i + 1] == '"') {
            const std::size_t open = source.find('(', i);
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = source.find(close, open);
            for (std::size_t k = i; k < end && k < source.size(); ++k)
                line += source[k] == '\n';
            if (end == std::string::npos)
                return;
            i = end + close.size() - 1;
        } else if (c == '"') {
            std::string text;
            std::size_t k = i + 1;
            for (; k < source.size() && source[k] != '"' && source[k] != '\n'; ++k) {
                if (source[k] == '\\' && k + 1 < source.size())
                    text += source[++k];
                else
                    text += source[k];
            }
            // Up to 60 characters before the literal tell whether it goes to a lookup.
            const std::size_t from = i > 60 ? i - 60 : 0;
            std::string before = source.substr(from, i - from);
            if (const auto nl = before.rfind('\n'); nl != std::string::npos)
                before = before.substr(nl + 1);
            out.push_back({text, shown + ":" + std::to_string(line), std::regex_search(before, lookup)});
            i = k;
        }
    }
}

std::vector<Literal> sourceLiterals() {
    std::vector<Literal> out;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
            literalsOf(entry.path(), out);
    }
    return out;
}

// The constants of the form `NAME = "value"` of one header.
std::vector<std::string> constantsOf(const fs::path& header, const std::string& name = "[A-Z_]+") {
    const std::string source = read(header);
    const std::regex constant("\\b" + name + "\\s*=\\s*\"([^\"]+)\"");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), constant); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

std::vector<std::string> boosterTypes() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(kRoot / "src/match3/model/player"))
        if (entry.path().filename().string().starts_with("Booster") && entry.path().extension() == ".h")
            for (auto& type : constantsOf(entry.path(), "TYPE"))
                out.push_back(type);
    return out;
}

// Error codes: the framework's table and the meta-game's; a code is shown with the text of
// "error." + code, else "lib.error." + code.
std::vector<std::string> errorCodes() {
    std::vector<std::string> out = constantsOf(kRoot / "src/orvane/Err.h");
    for (auto& code : constantsOf(kRoot / "src/match3/controller/app/M3Error.h"))
        out.push_back(code);
    return out;
}

// Codes that never reach the player: a reboot in progress, a programming error, a refusal by the player.
const std::set<std::string> kSilentCodes{"rebooting", "abstract", "cancelled"};

// The languages of the files in content/lang.
std::vector<std::string> languages() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(kRoot / "content/lang"))
        if (entry.path().extension() == ".json")
            out.push_back(entry.path().stem().string());
    return out;
}

std::vector<Json> chapters() {
    std::vector<Json> out;
    for (const auto& entry : fs::directory_iterator(kRoot / "content/story/chapter"))
        out.push_back(readJson(entry.path()));
    return out;
}

std::vector<std::string> withSuffixes(const std::vector<std::string>& names, const std::vector<std::string>& suffixes) {
    std::vector<std::string> out;
    for (const auto& name : names)
        for (const auto& suffix : suffixes)
            out.push_back(name + suffix);
    return out;
}

// What follows each literal that begins keys made while the game runs.
using Completions = std::function<std::vector<std::string>()>;
const std::map<std::string, Completions>& families() {
    static const std::map<std::string, Completions> table{
        {"boosters.",
         [] {
             return withSuffixes(boosterTypes(), {".name", ".description"});
         }},
        {"characters.", [] { return match3::DataCharacters::ALL(); }},
        {"dialogues.",
         [] {
             std::vector<std::string> out;
             for (const Json& chapter : chapters())
                 for (const Json& paragraph : chapter.value("paragraphs", Json::array()))
                     for (const Json& step : paragraph.value("steps", Json::array()))
                         if (!step.contains("t") && step.contains("k"))
                             out.push_back(step["k"].get<std::string>());
             return out;
         }},
        {"tasks.story.",
         [] {
             std::vector<std::string> out;
             for (const Json& chapter : chapters())
                 for (const Json& paragraph : chapter.value("paragraphs", Json::array()))
                     out.push_back(paragraph.value("name", ""));
             return out;
         }},
        {"error.", [] { return std::vector<std::string>{}; }}, // with "lib.error.", below
        {"lib.error.", [] { return std::vector<std::string>{}; }},
        // The continue offers: extra moves, and the defuse pack when a ticking gem ran out.
        {"game.failure.",
         [] {
             return withSuffixes({"moves", "defuse"}, {".title"});
         }},
        // The social network's open-graph stories and share posts: no screen of this game opens one.
        {"fb.og.", [] { return std::vector<std::string>{}; }},
        {"fb.share.", [] { return std::vector<std::string>{}; }},
        // The requests the game sends: asking for a life and giving one.
        {"fb.requests.",
         [] {
             return std::vector<std::string>{"ask_lives", "send_lives"};
         }},
        // The guild events the stand-in records.
        {"lib.chat.events.",
         [] {
             return std::vector<std::string>{"guild.join", "guild.leave", "guild.edit", "guild.rights", "guild.kick"};
         }},
        {"lib.guilds.recruiting.",
         [] {
             return std::vector<std::string>{"open", "invitation", "request", "points"};
         }},
        {"lib.guilds.rights.",
         [] {
             return std::vector<std::string>{"0", "1", "2", "3"};
         }},
        {"lib.countries.",
         [] {
             return std::vector<std::string>{"select", "fr", "gb", "us"};
         }},
        {"lib.languages.", [] { return languages(); }},
        // The accounts this edition links: the social network and the store's game services.
        {"lib.login.services.",
         [] {
             return std::vector<std::string>{"facebook", "playstore"};
         }},
        {"lib.options.messages.",
         [] {
             return std::vector<std::string>{"guild", "all"};
         }},
        {"lib.payments.tags.",
         [] {
             std::vector<std::string> out;
             const Json config = readJson(kRoot / "content/config/config.json");
             for (const Json& item : config["items"]["prices"]["playstore"])
                 if (item.contains("tag"))
                     out.push_back(item["tag"].get<std::string>());
             return out;
         }},
        // The notifications: all lives back, and the reminders after 1 to 10 days away.
        {"push.",
         [] {
             return withSuffixes({"lives", "r1d", "r2d", "r3d", "r4d", "r5d", "r7d", "r10d"}, {".description"});
         }},
        // The consent kinds, each with its dialog's titles, text and button.
        {"lib.privacy.",
         [] {
             return withSuffixes({"both", "tou", "pp"}, {".titleFirst", ".titleUpdate", ".message", ".accept"});
         }},
        {"tutorial.", [] { return std::vector<std::string>{}; }}, // the step ids, below
    };
    return table;
}

// Literals shaped like keys that are something else.
const std::map<std::string, std::string> kNotTexts{
    {"boosters.purchase", "a dialog's class name"},   {"levels.base", "a dialog's class name"},
    {"levels.friendbeaten", "a dialog's class name"}, {"levels.level", "a dialog's class name"},
    {"levels.result", "a dialog's class name"},       {"tasks.list", "a dialog's class name"},
};

struct Files {
    Json fr = readJson(kRoot / "content/lang/fr.json");
    Json en = readJson(kRoot / "content/lang/en.json");
    std::set<std::string> prefixes;
    Files() {
        for (const auto& [key, text] : fr.items())
            prefixes.insert(key.substr(0, key.find('.')));
    }
    // The keys missing from either file, with the language.
    void expect(const std::string& key, const std::string& why, std::vector<std::string>& missing) const {
        for (const auto& [language, file] : {std::pair{"fr", &fr}, std::pair{"en", &en}})
            if (!file->contains(key) || (*file)[key].get<std::string>().empty())
                missing.push_back(std::string(language) + ": " + key + "  (" + why + ")");
    }
};

bool keyShaped(const std::string& text, const std::set<std::string>& prefixes) {
    static const std::regex shape(R"(^[a-z][A-Za-z0-9_]*(\.[A-Za-z0-9_]+)*\.?$)");
    return text.find('.') != std::string::npos && std::regex_match(text, shape) &&
           prefixes.contains(text.substr(0, text.find('.')));
}

} // namespace

TEST(LanguageFiles, BothHoldEveryKeyTheGameAsksFor) {
    const Files files;
    const auto literals = sourceLiterals();
    const auto codes = errorCodes();
    const std::set<std::string> codeSet(codes.begin(), codes.end());
    std::vector<std::string> missing;
    std::set<std::string> tutorialIds;
    std::set<std::string> familiesSeen;

    for (const Literal& literal : literals) {
        const std::string& text = literal.text;
        const bool shaped = keyShaped(text, files.prefixes);
        if (!shaped && !literal.lookedUp)
            continue;
        if (text.empty() || text.find(' ') != std::string::npos)
            continue;
        if (text.back() == '.') {
            if (families().contains(text))
                familiesSeen.insert(text);
            else
                missing.push_back("keys made from \"" + text + "\" (" + literal.where + "): list what follows it");
            continue;
        }
        if (kNotTexts.contains(text) || files.fr.contains(text))
            continue;
        if (codeSet.contains(text))
            continue; // shown through its error text, below
        if (literal.where.find("/tutorial/") != std::string::npos) {
            tutorialIds.insert(text); // a tutorial step's id: its text is "tutorial." + id
            continue;
        }
        files.expect(text, literal.where, missing);
    }

    for (const auto& [prefix, completions] : families())
        for (const auto& rest : completions())
            files.expect(prefix + rest, "keys made from \"" + prefix + "\"", missing);
    for (const auto& id : tutorialIds)
        files.expect("tutorial." + id, "a tutorial step", missing);
    for (const auto& type : boosterTypes())
        if (type != "lives" && type != "moves" && type != "defuse" && type != "gems") {
            files.expect("tutorial.boosters." + type + ".intro", "a booster's tutorial", missing);
            files.expect("tutorial.boosters." + type + ".use", "a booster's tutorial", missing);
        }
    for (const auto& code : codes) {
        if (kSilentCodes.contains(code))
            continue;
        for (const auto& [language, file] : {std::pair{"fr", &files.fr}, std::pair{"en", &files.en}})
            if (!file->contains("error." + code) && !file->contains("lib.error." + code))
                missing.push_back(std::string(language) + ": lib.error." + code + "  (an error the game shows)");
    }

    // The scan saw the code: the privacy prompt's keys are made from "lib.privacy." and the boot's
    // error texts from "lib.error.".
    EXPECT_TRUE(familiesSeen.contains("lib.privacy.") && familiesSeen.contains("lib.error."));
    EXPECT_GT(tutorialIds.size(), 10u);
    std::string list;
    for (const auto& line : missing)
        list += "\n  " + line;
    EXPECT_TRUE(missing.empty()) << missing.size() << " texts missing:" << list;
}

TEST(LanguageFiles, HoldTheSameKeysEachOnce) {
    const Files files;
    std::string only;
    // A key written twice (two merges adding it) keeps only its last text: each is written once.
    static const std::regex keyLine(R"re(^\s*"((?:[^"\\]|\\.)*)"\s*:)re");
    for (const char* name : {"fr", "en"}) {
        std::map<std::string, int> seen;
        std::istringstream lines(read(kRoot / "content/lang" / (std::string(name) + ".json")));
        for (std::string line; std::getline(lines, line);)
            if (std::smatch m; std::regex_search(line, m, keyLine) && ++seen[m[1]] == 2)
                only += std::string("\n  twice in ") + name + ": " + m[1].str();
    }
    for (const auto& [a, b, name] : {std::tuple{&files.fr, &files.en, "fr"}, std::tuple{&files.en, &files.fr, "en"}})
        for (const auto& [key, text] : a->items())
            if (!b->contains(key))
                only += std::string("\n  only in ") + name + ": " + key;
    EXPECT_TRUE(only.empty()) << only;
}
