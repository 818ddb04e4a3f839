// The entry's end-to-end fixture: the stand-in in this process serving the repository's content
// (or a changed copy) and asset pack, the installed app's package holding that pack, and the entry
// built on the sample settings with the stand-in's addresses, over the fixture's scripted device,
// its recorded dialogs and no GPU display.
#pragma once

#include "pwk/entry/Main.h"
#include "pwk/entry/PWKConfig.h"
#include "shell/support/ServerShellTest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game_testing {

class EntryTest : public shell_testing::ServerShellTest {
protected:
    EntryTest();
    ~EntryTest() override;

    // The stand-in again over that content (the repository's when empty), on the same database.
    void serveContent(const std::filesystem::path& content = {});
    // The sample settings file as the program reads it, with the stand-in's addresses.
    pwk::PWKConfig sampleConfig();
    // The sample file's values of the named settings.
    static std::vector<std::string> sampleValues(const std::vector<std::string>& names);
    // Builds the entry, which boots at once.
    void startEntry();
    bool runUntilReadies(int count);

    pwk::Main::Wiring wiring;
    std::unique_ptr<pwk::Main> entry;
    int readies = 0;
};

} // namespace game_testing
