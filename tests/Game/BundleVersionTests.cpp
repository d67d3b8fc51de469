// The downloaded bundles' versions file (kept for the application version
// that wrote it, a higher one cleaning the cache, an unreadable one simply
// not current) and the download address built only on a listed https base.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Game/Online/Downloads/CachedBundleVersions.h"
#include "Game/Popups/BundleAddress.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {
namespace bundleversions {

using Game::BundleAddress;
using Game::CachedBundleVersions;

class BundleVersionTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        platform.documents = folder.path;
    }
    void WrittenBy(const char* version) {
        CachedBundleVersions::applicationVersion = sr::Str(version);
        const auto writer = Add<CachedBundleVersions>(Make("Writer"));
        writer->Add(sr::Str("langtext-2"), 3);
        writer->Add(sr::Str("track-1"), 7);
        writer->Save();
    }
    static int Count(const sr::Ref<CachedBundleVersions::VersionList>& records) {
        return records == nullptr ? -1 : records->get_Count();
    }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
};

TEST_F(BundleVersionTest, AVersionsFileIsUsedOnlyByTheApplicationVersionThatWroteIt) {
    sr::Ref<System::String> text;
    EXPECT_EQ(Count(CachedBundleVersions::LoadIfCurrent(text)), -1) << "no file";
    WrittenBy("1.2.0");
    const auto records = CachedBundleVersions::LoadIfCurrent(text);
    ASSERT_EQ(Count(records), 2);
    EXPECT_EQ((*records)[1].name->ToUtf8(), "track-1");
    EXPECT_EQ((*records)[1].version, 7);
    EXPECT_EQ(text->ToUtf8(), "1.2.0");
    // A newer application ignores it; an older one cleans the cache.
    CachedBundleVersions::applicationVersion = sr::Str("1.3.0");
    EXPECT_EQ(Count(CachedBundleVersions::LoadIfCurrent(text)), -1);
    EXPECT_EQ(text->ToUtf8(), "");
    CachedBundleVersions::applicationVersion = sr::Str("1.1.0");
    EXPECT_EQ(Count(CachedBundleVersions::LoadIfCurrent(text)), -1);
}

// A stored version that is not three numbers is not current (no error, no
// cache clean); bundle sections without a valid version give nothing.
TEST_F(BundleVersionTest, AnUnreadableVersionOrRecordsWithoutVersionsGiveNothing) {
    const std::string path = CachedBundleVersions::FilePath()->ToUtf8();
    sr::Ref<System::String> text;
    CachedBundleVersions::applicationVersion = sr::Str("1.2.0");
    for (const char* file : {"section = versions\napplication = 1.2\n",
                             "section = versions\napplication = 1.2.0\nsection = bundle\nname = a\nversion = x\n"
                             "section = bundle\nversion = 2\nsection = bundle\nname =\nversion = 3\n"}) {
        std::ofstream(path, std::ios::trunc) << file;
        EXPECT_EQ(Count(CachedBundleVersions::LoadIfCurrent(text)), -1) << file;
        EXPECT_EQ(text->ToUtf8(), "") << file;
    }
    // Saving nothing writes nothing.
    std::filesystem::remove(path);
    Add<CachedBundleVersions>(Make("Empty"))->Save();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(BundleVersionTest, AnAddressIsBuiltOnlyOnAnHttpsBaseWhoseHostIsListed) {
    const auto name = sr::Str("LangText-2"), suffix = sr::Str(".orvan3d"), version = sr::Str("2.5.0");
    EXPECT_EQ(BundleAddress::BuildAddress(name, suffix, version)->ToUtf8(), "") << "no host listed";
    BundleAddress::allowedHosts = System::Collections::Generic::List<sr::Ref<System::String>>::New();
    BundleAddress::allowedHosts->Add(sr::Str("cdn.example.org"));
    struct Case {
        const char* base;
        bool built;
    };
    for (const Case& c : {Case{"https://cdn.example.org/Files/", true}, Case{"http://cdn.example.org/files", false},
                          Case{"https://cdn.example.org.evil.test/files", false}, Case{"https://other.test/", false},
                          Case{"https://CDN.example.org:443/files", true}, Case{"https://", false}}) {
        BundleAddress::contentBase = sr::Str(c.base);
        EXPECT_EQ(BundleAddress::BuildAddress(name, suffix, version)->get_Length() > 0, c.built) << c.base;
    }
    BundleAddress::contentBase = sr::Str("https://cdn.example.org/Files/");
    EXPECT_EQ(BundleAddress::BuildAddress(name, suffix, version)->ToUtf8(),
              "https://cdn.example.org/files/2.5.0/langtext-2_" + BundleAddress::PlatformFolder()->ToUtf8() + ".orvan3d");
}

}  // namespace bundleversions
}  // namespace
}  // namespace gametest
