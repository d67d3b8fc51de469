// The downloader's paths, its list of descriptor addresses (and the parts
// it refuses), the saved list, and the merge of a descriptor's record into
// the manager's packs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Framework/ContentPacks/ContentDownloader.h"
#include "tests/Game/ContentPackTestSupport.h"

namespace gametest {
namespace {

using Game::ContentDownloader;

std::string Text(const sr::Ref<System::String>& text) { return text.get() != nullptr ? text->ToUtf8() : "(null)"; }

TEST(ContentDownloaderPaths, PartsJoinWithOneSlashAndFileAddressesGetTheirPrefix) {
    for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{{"a/", "/b"}, {"a", "b"}, {"a//", "b"}})
        EXPECT_EQ(Text(ContentDownloader::CombinePath(sr::Str(a), sr::Str(b))), "a/b") << a << " " << b;
    EXPECT_THROW(ContentDownloader::CombinePath(nullptr, sr::Str("b")), sr::ScriptError);
    EXPECT_EQ(Text(ContentDownloader::FileUrlPrefix(sr::Str("/data"))), "file://");
    EXPECT_EQ(Text(ContentDownloader::FileUrlPrefix(sr::Str("data"))), "file:///");
    EXPECT_EQ(Text(ContentDownloader::BuildBundleUrl(sr::Str("https://host/Bundles"), sr::Str("demo_bundle"),
                                                     sr::Str("demo"), sr::Str("_ios"))),
              "https://host/Bundles/demo_bundle/demo_ios.bundle");
    EXPECT_EQ(Text(ContentDownloader::BuildTextUrl(sr::Str(""), sr::Str(""), sr::Str("Texts"))), "/Texts.txt");
    EXPECT_EQ(Text(ContentDownloader::BuildBundleUrl(sr::Str("x"), sr::Str("y"), sr::Str(""), sr::Str("_ios"))), "");
    for (const char* part : {"a/b", "a\\b", "..", "x..y", "host:1", "me@host", ""})
        EXPECT_FALSE(ContentDownloader::IsSafePart(sr::Str(part))) << part;
    EXPECT_TRUE(ContentDownloader::IsSafePart(sr::Str("spring_pack.txt")));
}

class ContentDownloaderTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        MakeManager();
        downloader = Add<ContentDownloader>(Make("Downloader"));
    }
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const auto& url : *downloader->RemoteUrls) urls.push_back(url->ToUtf8());
        return urls;
    }
    sr::Ref<ContentDownloader> downloader;
};

TEST_F(ContentDownloaderTest, TheConfiguredListStopsAtTheFirstMissingIndexAndRefusesPathsInItsValues) {
    downloader->BaseUrl = sr::Str("https://packs.example/");
    UseConfig("section = ContentPacks\n{\nUrl_0 = one.txt\nUrl_1 = two.txt\nUrl_3 = four.txt\n}\n");
    downloader->ReadRemoteList();
    EXPECT_EQ(Urls(), (std::vector<std::string>{"https://packs.example/one.txt", "https://packs.example/two.txt"}));
    UseConfig("section = ContentPacks\n{\nUrl_0 = ../secret\nUrl_1 = evil.example@x\nUrl_2 = ok.txt\n}\n");
    downloader->ReadRemoteList();
    EXPECT_EQ(Urls(), (std::vector<std::string>{"https://packs.example/ok.txt"}));
    // A base that is neither https nor a file address lists nothing.
    downloader->BaseUrl = sr::Str("http://packs.example/");
    downloader->ReadRemoteList();
    EXPECT_TRUE(Urls().empty());
}

TEST_F(ContentDownloaderTest, TheSavedListKeepsItsAddressesInOrderUntilCleared) {
    ContentDownloader::AddSavedUrl(sr::Str("https://a/1.txt"));
    ContentDownloader::AddSavedUrl(sr::Str(""));
    ContentDownloader::AddSavedUrl(sr::Str("https://a/2.txt"));
    const auto saved = ContentDownloader::GetSavedUrls();
    ASSERT_EQ(saved->get_Count(), 2);
    EXPECT_EQ(Text((*saved)[1]), "https://a/2.txt");
    ContentDownloader::ClearSavedUrls();
    EXPECT_EQ(ContentDownloader::GetSavedUrlCount(), 0);
    EXPECT_EQ(ContentDownloader::GetSavedUrls()->get_Count(), 0);
}

TEST_F(ContentDownloaderTest, ADescriptorMergesByIdKeyAndBundleVersion) {
    const Pack known = ReadyPack("BundleVersion = 2");
    manager->Bundles->Add(known);
    manager->Current = known;
    Game::ProgressKeys::SetActivePack(known);
    // The same version with status 0 against a current open pack: no longer current.
    downloader->Merge(ReadPack(Descriptor("BundleVersion = 2\nStatus = 0")));
    EXPECT_EQ(known->Status, Game::PackStatus::None);
    EXPECT_EQ(manager->Current.get(), nullptr);
    EXPECT_FALSE(Game::ProgressKeys::HasActivePack);
    EXPECT_EQ(manager->Bundles->get_Count(), 1);
    // An older one changes nothing; another key is another pack; a newer version replaces.
    downloader->Merge(ReadPack(Descriptor("BundleVersion = 1\nStatus = 2")));
    EXPECT_EQ(known->Status, Game::PackStatus::None);
    downloader->Merge(ReadPack(Descriptor("Key = autumn")));
    EXPECT_EQ(manager->Bundles->get_Count(), 2);
    const Pack newer = ReadPack(Descriptor("BundleVersion = 3"));
    downloader->Merge(newer);
    EXPECT_FALSE(manager->Bundles->Contains(known));
    EXPECT_EQ((*manager->Bundles)[manager->Bundles->get_Count() - 1].get(), newer.get());
    EXPECT_EQ(ContentDownloader::FindKnownIndex(newer), manager->Bundles->get_Count() - 1);
}

}  // namespace
}  // namespace gametest
