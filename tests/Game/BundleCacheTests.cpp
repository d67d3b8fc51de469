// The asset-bundle download cache: how a bundle's address is joined, which
// names a category skips, and the walk over the categories: the list file
// read (made empty when missing) and rewritten, the categories in their
// order behind the flow-state gate, the reachability waits offline, the
// saved list driving a run without a configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Framework/GameConfig.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Popups/BundleAddress.h"
#include "Game/Online/Downloads/BundleCache.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Settings/DeviceSettings.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

using Game::BundleCache;

class BundleCacheTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        platform.documents = folder.path;
        platform.reachability.reachable = true;
        flow = Add<Game::GameFlowManager>(Make("Flow"));
        flow->set_enabled(false);
        const auto object = Make("BundleCache");
        object->SetActive(false);
        cache = Add<BundleCache>(object);
    }
    // Wakes the cache (its settings are the defaults: no file here) and
    // lets the test change them before its routine starts.
    void Wake() {
        cache->get_gameObject()->SetActive(true);
        cache->baseAddress = sr::Str("https://bundles.example/files/");
        cache->languageBundle1 = sr::Str("langtext-");
        cache->languageBundle2 = sr::Str("langfont-");
    }
    std::filesystem::path ListFile() const { return std::filesystem::path(folder.path) / "bundles.txt"; }
    std::string ListText() const {
        std::stringstream text;
        text << std::ifstream(ListFile()).rdbuf();
        return text.str();
    }
    std::vector<std::string> SavedNames() const {
        std::vector<std::string> names;
        if (cache->savedSections.get() != nullptr)
            for (const auto& section : *cache->savedSections) names.push_back(section->name->ToUtf8());
        return names;
    }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    sr::Ref<Game::GameFlowManager> flow;
    sr::Ref<BundleCache> cache;
};

TEST_F(BundleCacheTest, ARelativePathIsJoinedBelowTheBaseOrSkipped) {
    Wake();
    // The https hosts the bundle addresses allow.
    Game::BundleAddress::allowedHosts = System::Collections::Generic::List<sr::Ref<System::String>>::New();
    Game::BundleAddress::allowedHosts->Add(sr::Str("b.example"));
    struct Case {
        const char* base;
        const char* path;
        const char* address;  // null: skipped
    } cases[] = {
        {"https://b.example/files/", " a/b.orvan3d ", "https://b.example/files/a/b.orvan3d"},
        {"https://b.example/files", "b.orvan3d", "https://b.example/files/b.orvan3d"},
        {"file:///data/Bundles/", "b.orvan3d", "file:///data/Bundles/b.orvan3d"},
        {"https://b.example/", "../b.orvan3d", nullptr},
        {"https://b.example/", "a/../../b", nullptr},
        {"https://b.example/", "/etc/b", nullptr},
        {"https://b.example/", ".hidden", nullptr},
        {"https://b.example/", "//other.example/b", nullptr},
        {"https://b.example/", "user@other.example/b", nullptr},
        {"https://b.example/", "https://other.example/b", nullptr},
        {"https://b.example/", "a\\b", nullptr},
        {"https://b.example/", "", nullptr},
        {"http://b.example/", "b.orvan3d", nullptr},
        {"https://unlisted.example/", "b.orvan3d", nullptr},
        {"", "b.orvan3d", nullptr},
    };
    for (const Case& c : cases) {
        cache->baseAddress = sr::Str(c.base);
        const sr::Ref<System::String> address = cache->AddressOf(sr::Str(c.path));
        if (c.address == nullptr)
            EXPECT_EQ(address.get(), nullptr) << c.base << " " << c.path;
        else
            EXPECT_EQ(address->ToUtf8(), c.address) << c.base << " " << c.path;
    }
}

TEST_F(BundleCacheTest, TheLanguageCategoryTakesOnlyItsTwoBundlesAndStartupSkipsMarkersAlreadyLoaded) {
    Wake();
    const auto S = [](const char* text) { return sr::Str(text); };
    EXPECT_FALSE(cache->ShouldSkip(S("langtext-"), cache->languageCategory));
    EXPECT_TRUE(cache->ShouldSkip(S("other"), cache->languageCategory));
    EXPECT_FALSE(cache->ShouldSkip(S("startup_enemies"), cache->startupCategory));
    cache->markers = sr::Array<sr::Ref<System::String>>::New(3);
    (*cache->markers)[0] = S("_core");
    (*cache->markers)[1] = S("_enemies");
    (*cache->markers)[2] = S("");
    cache->secondMarkerLoaded = true;
    cache->thirdMarkerLoaded = true;
    EXPECT_TRUE(cache->ShouldSkip(S("startup_enemies"), cache->startupCategory));
    EXPECT_FALSE(cache->ShouldSkip(S("startup_core"), cache->startupCategory));
    EXPECT_FALSE(cache->ShouldSkip(S("startup_enemies"), cache->trackCategory)) << "other categories skip nothing";
    EXPECT_EQ(cache->KeyOf(S("langtext-2"))->ToUtf8(), "langtext");
    EXPECT_EQ(cache->KeyOf(S("theme_forest"))->ToUtf8(), "theme_forest");
    // No bundle is kept before the downloads.
    sr::Ref<OrvanEngine::AssetBundle> bundle;
    EXPECT_FALSE(BundleCache::TryGetEntry(S("langtext"), bundle));
    EXPECT_FALSE(BundleCache::HasEntry(S("langtext")));
}

TEST_F(BundleCacheTest, TheCategoriesGoInOrderOnlyInTheMenuStatesAndTheFileIsMadeEmptyWhenMissing) {
    UseConfig("section = StartupBundles\n{\nstartup_core = core.orvan3d\n}\nsection = TrackBundles\n{\na = a.orvan3d\n}\n"
              "section = RetainedBundles\n{\nkept = kept.orvan3d\n}\nsection = LanguageBundles\n{\nx = x.orvan3d\n}\n");
    flow->currentState = Game::GameFlowState::Playing;
    Wake();
    Frames(2);
    ASSERT_TRUE(std::filesystem::exists(ListFile()));
    EXPECT_EQ(ListText(), "");
    Frames(20);
    EXPECT_TRUE(SavedNames().empty()) << "nothing during a run";

    flow->currentState = Game::GameFlowState::Menu;
    // The startup names are no configured entries, the track has no
    // database, nothing retained is cached and no language bundle is
    // configured: each category is recorded, empty.
    ASSERT_TRUE(FramesUntil([&] { return SavedNames().size() == 4; }, 40));
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"StartupBundles", "TrackBundles", "RetainedBundles",
                                                      "LanguageBundles"}));
    EXPECT_EQ(cache->languageBundle1->ToUtf8().rfind("langtext-", 0), 0u);
    EXPECT_NE(cache->languageBundle1->ToUtf8(), "langtext-") << "the language's number appended";
    EXPECT_EQ(ListText(), "") << "empty sections are not written";
}

TEST_F(BundleCacheTest, WithTheStartupFeatureOffItsCategoryIsSkippedAndOfflineEachWaitIsThreeTimesTwoSeconds) {
    UseConfig("section = StartupBundles\n{\nstartup_core = core.orvan3d\n}\nsection = TrackBundles\n{\na = a.orvan3d\n}\n");
    const auto features = Make("Features");
    features->SetActive(false);
    const auto table = Add<Game::DeviceFeatureTable>(features);
    table->entries = Game::DeviceFeatureTable::EntryList::New();
    auto entry = sr::New<Game::DeviceMaskEntry>();
    entry->name = sr::Str("StartupBundles");
    entry->deviceMask = 0;
    table->entries->Add(entry);
    features->SetActive(true);
    platform.reachability.reachable = false;
    Wake();
    // Three waits of 2 s before the startup category, which is skipped, and
    // three more before the track one.
    double elapsed = 0;
    while (SavedNames().empty() && elapsed < 20) {
        Frame(0.1);
        elapsed += 0.1;
    }
    EXPECT_GE(elapsed, 12.0);
    EXPECT_LT(elapsed, 12.6);
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"TrackBundles"}));
}

TEST_F(BundleCacheTest, WithoutAConfigurationTheSavedListDrivesTheRunAndTheFileIsRewrittenUnchanged) {
    const std::string saved = "section = languagebundles\n{\n\tlangtext-2 = ../outside.orvan3d\n}\n";
    std::ofstream(ListFile()) << saved;
    Wake();
    ASSERT_TRUE(FramesUntil([&] { return cache->languageBundle1->ToUtf8() != "langtext-"; }, 40));
    Frames(3);
    EXPECT_EQ(ListText(), saved);
    ASSERT_EQ(SavedNames().size(), 1u);
    EXPECT_FALSE(cache->lastDownloadOk) << "the unsafe path was never downloaded";
    EXPECT_EQ(cache->FindEntryPath(sr::Str("langtext-2"))->ToUtf8(), "../outside.orvan3d");
    EXPECT_EQ(cache->FindEntryPath(sr::Str("none"))->ToUtf8(), "");
}

// A configuration being loaded is waited for before the categories (a
// first launch's list file is still empty): once it is in, the categories
// come from it. One that does not come within the wait leaves the saved
// list to drive the run.
TEST_F(BundleCacheTest, TheCategoriesWaitForTheConfigurationBeingLoadedAndAtMostTheConfiguredWait) {
    Add<Game::GameConfig>(Make("Config"));
    ASSERT_FALSE(Game::GameConfig::get_IsLoaded());
    Wake();
    Frames(30);
    EXPECT_TRUE(SavedNames().empty()) << "nothing before the configuration";
    UseConfig("section = StartupBundles\n{\nstartup_core = core.orvan3d\n}\nsection = TrackBundles\n{\na = a.orvan3d\n}\n"
              "section = RetainedBundles\n{\nkept = kept.orvan3d\n}\nsection = LanguageBundles\n{\nx = x.orvan3d\n}\n");
    ASSERT_TRUE(FramesUntil([&] { return SavedNames().size() == 4; }, 40));
}

TEST_F(BundleCacheTest, AConfigurationThatDoesNotComeWithinTheWaitLeavesTheSavedListToDriveTheRun) {
    std::ofstream(ListFile()) << "section = LanguageBundles\n{\n\tlangtext-2 = langtext-2.orvan3d\n}\n";
    Add<Game::GameConfig>(Make("Config"));
    Wake();
    cache->configWait = 2.f;
    Frames(15);
    EXPECT_EQ(cache->languageBundle1->ToUtf8(), "langtext-") << "still waiting";
    ASSERT_TRUE(FramesUntil([&] { return cache->languageBundle1->ToUtf8() != "langtext-"; }, 20));
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"LanguageBundles"}));
}

TEST_F(BundleCacheTest, TheListFileKeepsItsOwnSpellingOfTheSectionNames) {
    // Read, looked up whatever the case, and written back as the file spells them.
    const std::string saved = "section = StartupBundles\n{\n\tui-atlas = ../ui-atlas.orvan3d\n}\n"
                              "section = LanguageBundles\n{\n\tlangtext-2 = ../outside.orvan3d\n}\n";
    std::ofstream(ListFile()) << saved;
    Wake();
    ASSERT_TRUE(FramesUntil([&] { return cache->languageBundle1->ToUtf8() != "langtext-"; }, 40));
    Frames(3);
    EXPECT_EQ(ListText(), saved);
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"StartupBundles", "LanguageBundles"}));
    EXPECT_EQ(cache->FindEntryPath(sr::Str("langtext-2"))->ToUtf8(), "../outside.orvan3d");
}

// A bundle is asked for from the server only as its list names it: at the
// cache's version, with the listed checksum; every other case is refused
// with its reason, no checksum given.
TEST_F(BundleCacheTest, TheServersListGivesTheChecksumOnlyForAListedBundleAtTheCachesVersion) {
    uint32_t checksum = 7;
    EXPECT_EQ(cache->CheckServerListed("langtext-2.orvan3d", checksum), "the server's bundle list could not be had");
    EXPECT_EQ(checksum, 0u);
    cache->serverListRead = true;
    cache->serverList["langtext-2.orvan3d"] = {0x0ed76eae, BundleCache::kBundleVersion};
    cache->serverList["langfont-2.orvan3d"] = {0xbc39d4f4, BundleCache::kBundleVersion + 3};
    const struct {
        const char* file;
        std::string refusal;
        uint32_t checksum;
    } cases[] = {{"langtext-2.orvan3d", "", 0x0ed76eae},
                 {"langfont-2.orvan3d",
                  "its version " + std::to_string(BundleCache::kBundleVersion) + " is not the list's " +
                      std::to_string(BundleCache::kBundleVersion + 3),
                  0},
                 {"other.orvan3d", "it is not on the server's bundle list", 0}};
    for (const auto& listed : cases) {
        checksum = 7;
        EXPECT_EQ(cache->CheckServerListed(listed.file, checksum), listed.refusal) << listed.file;
        EXPECT_EQ(checksum, listed.checksum) << listed.file;
    }
}

}  // namespace
}  // namespace gametest
