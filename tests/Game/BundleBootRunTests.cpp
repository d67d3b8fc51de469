// The asset-bundle download cache in the game's boot: by the time the menu
// is up the two language bundles of the configuration have come from the
// streaming assets and the list file in the persistent folder holds their
// one section; the next launch finds them in the disk cache and keeps the
// list as it was. The versions file beside it records each bundle once,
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
    for (int launch = 0; launch < 2; ++launch) {
        const RunResult run = gamerun::PlayGame(folder.Path(), 240, "--languages en-US");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("Bundle download failed"), std::string::npos) << run.output;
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
