#pragma once
// A headless run of the player for the boot-run tests: the game's content
// (or another bundle), its home and summary file in the test's folder
// ("home", "summary.json"), a small screen unless told otherwise.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Game/Framework/Crc32.h"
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

// A save file of the game's format with these key/value lines.
inline std::string SaveFile(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string body = "-3\n" + std::to_string(entries.size()) + "\n";
    for (const auto& [key, value] : entries) body += key + "\n" + value + "\n";
    const uint32_t sum = Game::Crc32::ComputeString(sr::Str(body + "save-check-v1"), Game::Crc32::CaseMode::AsIs);
    return body + std::to_string(sum) + "\n";
}

// The value line after the key line of a save file's text (entries sit in
// pairs after the version and count lines, the check line last), or ""
// without the key.
inline std::string SavedValue(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (size_t at = 2; at + 2 < lines.size(); at += 2)
        if (lines[at] == key) return lines[at + 1];
    return "";
}

// How many times the word stands in the text (the player's output).
inline size_t Count(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

// The game's content with one source edited, built into folder/bundle: the
// edit gets the source's text and returns the new one. The builder's result
// (status 0 when built).
inline databuilder_test::RunResult BuildEditedGame(const std::filesystem::path& folder, const std::string& file,
                                                   const std::function<std::string(const std::string&)>& edit) {
    namespace fs = std::filesystem;
    using databuilder_test::Quote;
    const fs::path source = folder / "source";
    fs::copy(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game", source, fs::copy_options::recursive);
    std::stringstream text;
    text << std::ifstream(source / file).rdbuf();
    std::ofstream(source / file, std::ios::trunc) << edit(text.str());
    return databuilder_test::RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --source " + Quote(source.string()) +
                                        " --shared " + Quote(ORVAN_DATA_SOURCE_DIR) + " --out " +
                                        Quote((folder / "bundle" / "Data").string()) + " --fonts " +
                                        Quote(ORVAN_FONT_DIR));
}

}  // namespace gamerun
