// assetgen FOLDER...: writes the asset pack into each folder (the packaged assets and the test
// fixtures). assetgen --check FOLDER...: exits 1 and names the files that are not as generated and
// the board deaths shorter than their last release.
#include "assetgen/AssetPack.h"
#include "assetgen/GamePack.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    bool check = false;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "assetgen: unknown option " << arg << '\n';
            return 2;
        } else {
            folders.push_back(arg);
        }
    }
    if (folders.empty()) {
        std::cerr << "usage: assetgen [--check] FOLDER...\n";
        return 2;
    }
    try {
        const auto files = assetgen::AssetPack::build();
        int status = 0;
        for (const std::string& folder : folders) {
            if (!check) {
                assetgen::AssetPack::write(files, folder);
                std::cout << "assetgen: wrote " << files.size() << " files to " << folder << '\n';
                continue;
            }
            for (const std::string& path : assetgen::AssetPack::differences(files, folder)) {
                std::cerr << "assetgen: " << folder << "/" << path << " is not as generated\n";
                status = 1;
            }
            // A death that ends before its releases would cut them off.
            for (const std::string& line : assetgen::GamePack::shortDeaths(folder)) {
                std::cerr << "assetgen: " << folder << ": " << line << '\n';
                status = 1;
            }
        }
        return status;
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << '\n';
        return 1;
    }
}
