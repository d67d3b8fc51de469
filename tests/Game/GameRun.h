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

}  // namespace gamerun
