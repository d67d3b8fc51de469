// The picture downloads: which pictures a grant queues and which picture
// items it unlocks, the addresses taken, and the passes over bundles the
// built content's raw files lack: a save pass held during a run, the photo
// album's undetermined access, the failed pass of a missing bundle and of
// an address that is not taken. (The boot runs save a real picture.)
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/InfoPageScreen.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Online/Downloads/PictureDownloader.h"
#include "Game/Popups/BundleAddress.h"
#include "Platform/Host/PhotoLibrary.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Core/Web/WebStream.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RewardTestSupport.h"
#include "tests/Runtime/Core/Web/WebTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;
using Game::PictureDownloader;
using Game::StoreItemFlags;
using Game::StoreItemKind;
using Lines = std::vector<std::string>;

class PictureDownloadTest : public RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        platform.bundle = ORVAN_GAME_BUNDLE_DIR;
        platform.documents = folder.path + "/Documents";
        host::PhotoLibrary::shared().reset();
        host::PhotoLibrary::shared().setAlbumFolder(folder.path + "/Album");
        // The result pages' screen.
        auto page = Screen(Game::MenuNames::InfoPageScreenName);
        auto info = Add<Game::InfoPageScreen>(page);
        info->titleObject = Label(page, "Title", true)->get_gameObject();
        info->textObject = Label(page, "Text", true)->get_gameObject();
    }
    void TearDown() override {
        host::PhotoLibrary::shared().reset();
        RewardScreenTest::TearDown();
    }
    static Item Picture(const char* id, std::initializer_list<const char*> names) {
        Item item = NewItem(id, StoreItemKind::Flag);
        item->flags = StoreItemFlags::OwnedListed;
        int32_t i = 0;
        for (const char* name : names) (*item->names)[i++] = sr::Str(name);
        return item;
    }
    sr::Ref<PictureDownloader> Downloader(bool updating) {
        auto downloader = Add<PictureDownloader>(Make("Pictures"));
        downloader->localBundles = true;
        downloader->set_enabled(updating);
        return downloader;
    }
    // Frames with what the player loop does for downloads and loads: the
    // web streams and the finished asynchronous loads, and the time the
    // loading threads need between them.
    template<class Done>
    bool WaitFor(Done done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            UpdateAllWebStreams();
            GetPreloadManager().Pump();
            Frame();
        }
        return done();
    }
    static Item Get(const char* id) { return Game::Store::GetItem(sr::Str(id)); }
    static bool Owned(const char* id) { return Get(id)->Has(StoreItemFlags::Owned); }
    static bool Fetching(const char* id) { return Get(id)->Has(StoreItemFlags::Downloading); }
    // What the album holds.
    static size_t Saved() { return host::PhotoLibrary::shared().savedPaths().size(); }
    static Lines Results() { return RunSummaryStub::Appended()["reward events"]; }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    webtest::ScopedHome home{folder.path};
};

TEST_F(PictureDownloadTest, AGrantQueuesOnlyPicturesNotQueuedYetAndTheLastSingleOfASetUnlocksIt) {
    MakeStore({Picture("pic_a", {"a"}), Picture("pic_b", {"b"}), Picture("set_ab", {"a", "b"}),
               Picture("set_yz", {"y", "z"}), NewItem("pack", StoreItemKind::Pack), Picture("flag_bundle", {})});
    auto downloader = Downloader(false);
    PictureDownloader::OnItemGranted(Get("pack"));  // not a picture item
    PictureDownloader::OnItemGranted(Get("flag_bundle"));  // a flag naming no picture
    EXPECT_EQ(downloader->pending->get_Count(), 0);
    EXPECT_FALSE(Fetching("flag_bundle"));

    PictureDownloader::OnItemGranted(Get("pic_a"));
    EXPECT_TRUE(Owned("pic_a"));
    EXPECT_FALSE(Owned("set_ab"));
    // The set's picture "a" is queued already: its slot stays empty.
    PictureDownloader::OnItemGranted(Get("set_ab"));
    ASSERT_EQ(downloader->pending->get_Count(), 2);
    const auto& set = *(*downloader->pending)[1];
    EXPECT_EQ(set.pictures->Length(), 2);
    EXPECT_EQ((*set.pictures)[0].get(), nullptr);
    EXPECT_EQ((*set.pictures)[1].get(), Get("pic_b").get());
    EXPECT_EQ(PictureDownloader::CountPresent(set), 1);
    EXPECT_TRUE(Fetching("pic_b"));
    EXPECT_TRUE(Owned("pic_b"));  // granting a set unlocks its singles
    EXPECT_TRUE(Owned("set_ab"));

    // A set none of whose pictures is a single picture item is never
    // unlocked by its pictures (the purchase flow owns a granted set itself).
    PictureDownloader::OnItemGranted(Get("set_yz"));
    EXPECT_FALSE(Owned("set_yz"));
    EXPECT_FALSE(PictureDownloader::IsSetComplete(Get("set_yz"), *downloader->pictureItems));
}

// A pass over a bundle that is not there: the boot runs save real pictures.
TEST_F(PictureDownloadTest, ARunHoldsTheSavePassAndAnUndeterminedAccessWaitsForTheAnswer) {
    MakeStore({Picture("pic_gone", {"gone"})});
    auto downloader = Downloader(true);
    host::PhotoLibrary::shared().setAuthorizationStatus(host::PhotoLibrary::kNotDetermined);
    Game::EventBus::Send<Game::Events::RunStarting>();
    PictureDownloader::OnItemGranted(Get("pic_gone"));
    // The download runs during the run; its save pass waits.
    ASSERT_TRUE(WaitFor([&] { return downloader->downloaded->get_Count() == 1; }));
    Frames(5);
    EXPECT_FALSE(downloader->Has(Game::PictureDownloadFlags::Saving));
    EXPECT_EQ(host::PhotoLibrary::shared().accessRequests(), 0);

    Game::EventBus::Send<Game::Events::BeforeStateFlush>();
    Frames(5);
    EXPECT_TRUE(downloader->Has(Game::PictureDownloadFlags::Saving));
    EXPECT_EQ(host::PhotoLibrary::shared().accessRequests(), 1);  // asked once, then looked at frame by frame
    EXPECT_EQ(Results(), Lines{});
    host::PhotoLibrary::shared().setAuthorizationStatus(host::PhotoLibrary::kAuthorized);
    ASSERT_TRUE(WaitFor([&] { return Results().size() == 1; }));
    EXPECT_EQ(Results(), (Lines{"PictureResultPage(12)"}));
    EXPECT_FALSE(downloader->Has(Game::PictureDownloadFlags::Saving));
    EXPECT_FALSE(Fetching("pic_gone"));
}

TEST_F(PictureDownloadTest, AMissingBundleOrARefusedAddressFailsThePassAndSavesNothing) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused address" : "missing bundle");
        RunSummaryStub::Appended().clear();
        MakeStore({Picture("pic_a", {"gone"}), Picture("pic_missing", {"nowhere"}), Picture("set", {"gone", "nowhere"})});
        auto downloader = Downloader(true);
        if (refused) {
            downloader->localBundles = false;
            Game::BundleAddress::contentBase = sr::Str("http://content.example.com");
        }
        PictureDownloader::OnItemGranted(Get("set"));
        ASSERT_TRUE(WaitFor([&] { return Results().size() == 1; }));
        EXPECT_EQ(Results(), (Lines{"PictureResultPage(12)"}));
        EXPECT_EQ(Saved(), 0u);
        // Granted and unlocked all the same; nothing is left fetching.
        for (const char* id : {"set", "pic_a", "pic_missing"}) {
            EXPECT_TRUE(Owned(id)) << id;
            EXPECT_FALSE(Fetching(id)) << id;
        }
        EXPECT_FLOAT_EQ(Get("set")->downloadProgress, 0.f);
        Game::BundleAddress::contentBase = nullptr;
        CloseFront();  // the failed page
        OrvanEngine::Object::Destroy(downloader->get_gameObject());
        OrvanEngine::Object::Destroy(store->get_gameObject());
        Frame();
    }
}

TEST_F(PictureDownloadTest, OnlyHttpsAddressesAndFilesInsideTheRawFilesAreTaken) {
    const std::string raw = std::string(ORVAN_GAME_BUNDLE_DIR) + "/Data/Raw";
    struct Case {
        std::string url;
        bool taken;
    } cases[] = {
        {"https://content.example.com/pictures/a_ios.orvan3d", true},
        {"http://content.example.com/pictures/a_ios.orvan3d", false},
        {"file://" + raw + "/pictures/a_ios.orvan3d", true},
        {"file://" + raw + "/../level0", false},
        {"file://" + raw, false},
        {"file:///etc/passwd", false},
        {"ftp://content.example.com/a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PictureDownloader::IsAllowedAddress(sr::Str(c.url)), c.taken) << c.url;
}

TEST_F(PictureDownloadTest, TheHoldEventsAreHeardByName) {
    EXPECT_TRUE(MethodsFoundByName(PictureDownloader::StaticClass(),
                                   {BusHandler("BeforeStateFlush"), BusHandler("RunStarting"),
                                    BusHandler("RunContinuing"), BusHandler("GameModeEntered")}));
}

}  // namespace
}  // namespace gametest
