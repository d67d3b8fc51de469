#pragma once
// A headless run of the player for the boot-run tests: the game's content
// (or another bundle), its home and summary file in the test's folder
// ("home", "summary.json"), a small screen unless told otherwise.
#include <filesystem>
#include <string>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace gamerun {

inline databuilder_test::RunResult PlayGame(const std::filesystem::path& folder, int frames,
                                            const std::string& options = "",
                                            const std::filesystem::path& bundle = ORVAN_GAME_BUNDLE_DIR,
                                            const std::string& screen = "64x64@1") {
    using databuilder_test::Quote;
    return databuilder_test::RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                        Quote((folder / "home").string()) + " --screen " + screen + " --frames " +
                                        std::to_string(frames) + " --summary " +
                                        Quote((folder / "summary.json").string()) + " " + options);
}

// How many times the word stands in the text (the player's output).
inline size_t Count(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

}  // namespace gamerun
