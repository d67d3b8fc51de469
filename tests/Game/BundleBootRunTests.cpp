// The asset-bundle download cache in the game's boot: by the time the menu
// is up the two language bundles of the configuration have come from the
// streaming assets into the disk cache and the list file in the persistent
// folder holds their one section; the next launch is answered from the
// disk cache, also with the streamed copies gone, and keeps the list as it
// was. The versions file beside it records each bundle once,
// for the application version that downloaded it.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace bundleboot {
namespace {

using namespace databuilder_test;

TEST(BundleBoot, TheLanguageBundlesComeOnceAndTheListFileKeepsTheirSection) {
    TempFolder folder("bundle-boot");
    const std::string expected = "section = LanguageBundles\n{\n\tlangtext-2 = langtext-2.orvan3d\n"
                                 "\tlangfont-2 = langfont-2.orvan3d\n}\n";
    const fs::path list = folder.Path() / "home" / "Documents" / "bundles.txt";
    const fs::path versions = folder.Path() / "home" / "Documents" / "bundle-versions.txt";
    const auto count = [](const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    // The third launch's content has no streamed copies of the bundles.
    const fs::path unstreamed = folder.Path() / "unstreamed";
    fs::copy(fs::path(ORVAN_GAME_BUNDLE_DIR), unstreamed, fs::copy_options::recursive);
    for (const char* bundle : {"langtext-2.orvan3d", "langfont-2.orvan3d"})
        ASSERT_TRUE(fs::remove(unstreamed / "Data" / "Raw" / "Bundles" / bundle)) << bundle;
    for (int launch = 0; launch < 3; ++launch) {
        const RunResult run =
            launch < 2 ? gamerun::PlayGame(folder.Path(), 240, "--languages en-US")
                       : gamerun::PlayGame(folder.Path(), 240, "--languages en-US", unstreamed);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("Bundle download failed"), std::string::npos) << run.output;
        // Downloaded on the first launch, into the cache; the later launches
        // are answered from it.
        for (const char* bundle : {"langtext-2.orvan3d", "langfont-2.orvan3d"}) {
            const std::string path = std::string("Bundles/") + bundle;
            EXPECT_EQ(count(run.output, path + " cached to ") > 0, launch == 0) << launch << " " << bundle << "\n"
                                                                                << run.output;
        }
        if (launch > 0) EXPECT_EQ(count(run.output, "starting www download: "), 0u) << launch;
        EXPECT_EQ(run.output.find("Bundle path skipped"), std::string::npos) << run.output;
        ASSERT_TRUE(fs::exists(list)) << launch << "\n" << run.output;
        EXPECT_EQ(ReadText(list), expected) << launch;
        ASSERT_TRUE(fs::exists(versions)) << launch;
        const std::string recorded = ReadText(versions);
        EXPECT_EQ(count(recorded, "application = "), 1u) << recorded;
        EXPECT_EQ(count(recorded, "name = langtext-2\n"), 1u) << recorded;
        EXPECT_EQ(count(recorded, "name = langfont-2\n"), 1u) << recorded;
        EXPECT_EQ(count(recorded, "version = 0\n"), 2u) << recorded;
    }
}

}  // namespace
}  // namespace bundleboot
