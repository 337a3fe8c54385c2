// tossmark-build-level-list <settings.json> [--data <data folder>]
// Fills the level list of a settings file with the level scenes of its folders; see LevelListBuilder.h.
// The data folder defaults to the current folder.
#include <cstdio>
#include <exception>
#include <string>

#include "level_list_builder/LevelListBuilder.h"

int main(int argc, char** argv) {
    std::string settings;
    std::string data = ".";
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (settings.empty() && !argument.starts_with("--")) {
            settings = argument;
        } else {
            usage = true;
        }
    }
    if (usage || settings.empty()) {
        std::fprintf(stderr, "usage: tossmark-build-level-list <settings.json> [--data <data folder>]\n");
        return 2;
    }
    try {
        const auto result = Tools::LevelListBuilder::Build(settings, data);
        std::printf("Wrote %zu levels (%d already listed) to %s\n", result.scenePaths.size(), result.kept,
                    settings.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tossmark-build-level-list: %s\n", error.what());
        return 1;
    }
}
