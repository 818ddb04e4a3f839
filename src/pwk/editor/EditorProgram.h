// The story editor on this machine: the game's start-up (settings, server, package, window) with
// the editor's host installed on the app before its boot. Without --server the stand-in runs in
// this process with a random one-time editor credential handed to both sides in memory; with
// --server the credential is read from an owner-only file or asked on the terminal without echo.
// The credential is never logged or stored.
#pragma once

#include "pwk/editor/EditorOptions.h"

#include <filesystem>
#include <functional>
#include <string>

namespace pwk {

class CMainPWK;
class GameProgram;

class EditorProgram {
public:
    // Design size 3240 x 1920 at half size.
    static constexpr int WINDOW_WIDTH = 1620;
    static constexpr int WINDOW_HEIGHT = 960;

    EditorProgram(EditorOptions options, std::filesystem::path root);

    // The whole run; the exit status (the game program's).
    int run();

    // 32 random bytes as hex.
    static std::string newCredential();
    // The first line of the file; throws std::runtime_error when it is not a regular file of this
    // user that only its owner can read or write, or when it is empty.
    static std::string readCredentialFile(const std::filesystem::path& file);
    // One line from the terminal with echo off; throws std::runtime_error without a terminal.
    static std::string askCredential();

    // Seen once the app is built and the editor installed, before the boot (tests).
    std::function<void(CMainPWK&)> editorMade;
    // Seen once the game's start-up is set up for the editor, before it runs: a road test gives it
    // its driver and its clock there.
    std::function<void(GameProgram&)> programMade;

private:
    EditorOptions options_;
    std::filesystem::path root_;
};

} // namespace pwk
