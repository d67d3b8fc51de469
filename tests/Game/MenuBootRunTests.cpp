// The boot's remote texts played by the player: the configuration's two
// texts come through the remote-text requests, which keep a checked copy
// of each in the persistent data folder; a launch whose raw texts are gone
// reads the same configuration from those copies, and without copies the
// defaults hold. The menus' feature switches go into the save file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace menuboot {
namespace {

using namespace databuilder_test;
using gamerun::SummaryList;

RunResult PlayMenus(const fs::path& bundle, const fs::path& folder, int frames, const std::string& options = "") {
    return gamerun::PlayGame(folder, frames, options, bundle);
}

// The cache file of a request-table entry: named by the checksum of its key.
fs::path EntryCopy(const fs::path& documents, int entry) {
    const std::string key = "Entry" + std::to_string(entry) + "|";
    const uint32_t crc = uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(key.data()), uInt(key.size())));
    return documents / ("rt" + std::to_string(crc ^ 0xFFFFFFFFu) + ".txt");
}

TEST(MenuBoot, TheConfigurationTextsAreKeptAndReadBackWhenTheRawTextsAreGone) {
    TempFolder folder("menu-boot-remote");
    const fs::path bundle = folder.Path() / "bundle";
    fs::copy(fs::path(ORVAN_GAME_BUNDLE_DIR), bundle, fs::copy_options::recursive);
    const fs::path documents = folder.Path() / "home" / "Documents";
    const std::vector<std::string> downloaded = {"Tuning/TaggedObjectsVisible=true", "Zones/ZoneOneAllowed=true",
                                                 "Zones/ZoneZeroAllowed=true"};

    folder.Write("resign.input", "frame 50 app resign\nframe 51 app active\n");
    const RunResult first =
        PlayMenus(bundle, folder.Path(), 60, "--input " + Quote((folder.Path() / "resign.input").string()));
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output.find("Exception"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("Script error"), std::string::npos) << first.output;
    // The switches went into the save file as the application resigned.
    const std::string saved = ReadText(documents / "save.txt");
    EXPECT_NE(saved.find("AlternateMode"), std::string::npos) << saved;
    EXPECT_NE(saved.find("AdsSuppressed"), std::string::npos) << saved;
    EXPECT_EQ(SummaryList(ReadText(folder.Path() / "summary.json"), "flow config"), downloaded);
    for (int entry : {4, 5}) EXPECT_TRUE(fs::exists(EntryCopy(documents, entry))) << entry;

    fs::remove(bundle / "Data" / "Raw" / "config-primary.txt");
    fs::remove(bundle / "Data" / "Raw" / "config-fallback.txt");
    const RunResult second = PlayMenus(bundle, folder.Path(), 40);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(SummaryList(ReadText(folder.Path() / "summary.json"), "flow config"), downloaded);

    for (int entry : {4, 5}) fs::remove(EntryCopy(documents, entry));
    const RunResult third = PlayMenus(bundle, folder.Path(), 40);
    ASSERT_EQ(third.status, 0) << third.output;
    EXPECT_EQ(SummaryList(ReadText(folder.Path() / "summary.json"), "flow config"),
              std::vector<std::string>({"Tuning/TaggedObjectsVisible=false", "Zones/ZoneOneAllowed=false",
                                        "Zones/ZoneZeroAllowed=false"}));
}

}  // namespace
}  // namespace menuboot
