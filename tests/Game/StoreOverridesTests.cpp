// The store's server overrides: two documents downloaded once the settings
// are in and applied once the catalogue is ready, per-item values and the
// global factors, with refused values and re-applications that give the
// same prices.
#include <filesystem>
#include <fstream>
#include <string>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Online/WebRequest.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;
using Game::StoreOverrides;

constexpr const char* kSaleDocument =
    "section = storeitem\n{\nid = Sale Item\nsale = true\nprice = 50\n}\n"
    "section = storeitem\n{\nid = plain\nprice = 50\namount = 7\n}\n";

class StoreOverridesTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        platform.documents = (fs::path(folder.path) / "Documents").string();
        fs::create_directories(platform.documents);
        Game::GameSettings::settingsReady = true;
        Game::SaveData::isLoaded = true;  // requests wait for the save data
        Serve(8, "a.txt", "");
        Serve(9, "b.txt", "");
    }
    void Serve(int32_t entry, const std::string& name, const std::string& text) {
        const fs::path path = fs::path(folder.path) / name;
        std::ofstream(path) << text;
        Game::WebRequest::SetUrl(entry, sr::Str("file://" + path.string()));
    }
    sr::Ref<StoreOverrides> MakeOverrides() { return Add<StoreOverrides>(Make("Overrides")); }
    bool Download() {
        StoreOverrides::Reload();
        return FramesUntil([] { return StoreOverrides::get_IsFinished(); }, 100);
    }
    static Game::ConfigParser::Sections Parse(const char* text) { return Game::ConfigParser::Parse(sr::Str(text)); }
    static int32_t Current(const Item& item, int32_t level = 0) { return (*item->levels->currentPrices)[level]; }
    static int32_t Authored(const Item& item, int32_t level = 0) { return (*item->levels->prices)[level]; }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
};

TEST_F(StoreOverridesTest, DocumentsApplyOnceBothTheyAndTheCatalogueAreReadyInEitherOrder) {
    for (bool storeFirst : {true, false}) {
        Game::ResetGameStatics();
        Game::GameSettings::settingsReady = true;
        Game::SaveData::isLoaded = true;
        Serve(8, "a.txt", kSaleDocument);
        Item sale = NewItem("sale_item");
        Item plain = NewItem("plain");
        EXPECT_FALSE(StoreOverrides::get_IsResolved());  // no component yet
        MakeOverrides();
        if (storeFirst) MakeStore({sale, plain});
        EXPECT_FALSE(StoreOverrides::get_IsResolved());
        ASSERT_TRUE(Download()) << storeFirst;
        if (!storeFirst) {
            EXPECT_FALSE(StoreOverrides::get_IsResolved());
            MakeStore({sale, plain});
        }
        EXPECT_TRUE(StoreOverrides::get_IsResolved()) << storeFirst;
        EXPECT_FALSE(StoreOverrides::get_WasDeferred());
        // A sale keeps the authored price beside the working one.
        EXPECT_EQ(Authored(sale), 100) << storeFirst;
        EXPECT_EQ(Current(sale), 50) << storeFirst;
        EXPECT_TRUE(sale->Has(Game::StoreItemFlags::OnSale));
        EXPECT_EQ(Authored(plain), 50) << storeFirst;
        EXPECT_EQ(Current(plain), 50) << storeFirst;
        EXPECT_EQ(plain->amounts->amount, 7);
        EXPECT_EQ(Current(plain, 1), 200);  // no override for level 1
    }
    EXPECT_TRUE(MethodsFoundByName(StoreOverrides::StaticClass(), {BusHandler("StoreReady")}));
}

TEST_F(StoreOverridesTest, TheFirstDocumentWinsAndOnlyBothFailingCountsAsFailed) {
    Serve(8, "a.txt", "section = storeitem\n{\nid = plain\nprice = 40\n}\n");
    Serve(9, "b.txt", "section = storeitem\n{\nid = plain\nprice = 60\ncount = 3\n}\n");
    Item plain = NewItem("plain", Game::StoreItemKind::Counted);
    MakeOverrides();
    MakeStore({plain});
    ASSERT_TRUE(Download());
    EXPECT_EQ(Current(plain), 40);
    EXPECT_EQ(plain->count, 3);

    Game::ResetGameStatics();
    Game::GameSettings::settingsReady = true;
    Game::SaveData::isLoaded = true;
    fs::remove_all(platform.documents);  // no kept copies to fall back on
    fs::create_directories(platform.documents);
    Game::WebRequest::SetUrl(8, sr::Str("file:///no/such/file.txt"));
    Game::WebRequest::SetUrl(9, sr::Str("http://example.com/plain.txt"));  // not an allowed address
    MakeOverrides();
    ASSERT_TRUE(Download());
    EXPECT_TRUE(StoreOverrides::get_IsResolved());
    EXPECT_EQ(StoreOverrides::instance->state, Game::StoreOverridesState::LoadFailed);
}

TEST_F(StoreOverridesTest, OnlyADocumentWithOverridesIsTakenAndPlainHttpOnlyToTheLoopback) {
    const struct {
        const char* text;
        bool taken;
    } documents[] = {
        {kSaleDocument, true},
        {"section = storeglobal\n{\namountfactor = 1.5\n}\n", true},
        {"section = storeitem\n{\nprice = 5\n}\n", false},  // no id
        {"section = Settings\n{\nsetting19 = 2\n}\n", false},
        {"<html><body>502 Bad Gateway</body></html>", false},
        {"", false},
    };
    for (const auto& d : documents) EXPECT_EQ(StoreOverrides::DocumentProblem(sr::Str(d.text)).empty(), d.taken) << d.text;
    const struct {
        const char* address;
        bool allowed;
    } addresses[] = {
        {"https://example.com/a.txt", true}, {"file:///data/a.txt", true},       {"http://127.0.0.1:8080/a.txt", true},
        {"http://localhost:8080/a.txt", true}, {"http://example.com/a.txt", false}, {"http://127.0.0.1.example.com/a", false},
        {"ftp://127.0.0.1/a.txt", false},
    };
    for (const auto& a : addresses) EXPECT_EQ(StoreOverrides::IsAllowedAddress(sr::Str(a.address)), a.allowed) << a.address;
}

TEST_F(StoreOverridesTest, TheDownloadWaitsForTheSettingsAndForARunRequestedOrInProgress) {
    Serve(8, "a.txt", kSaleDocument);
    const auto flowObject = Make("Flow");
    flowObject->SetActive(false);  // a flow manager that answers, without its own steps
    const auto flow = Add<Game::GameFlowManager>(flowObject);
    Game::GameFlowManager::Instance = flow;
    Game::GameSettings::settingsReady = false;
    flow->requestedState = Game::GameFlowState::Menu;
    MakeOverrides();
    StoreOverrides::Reload();
    Frames(3);
    EXPECT_FALSE(StoreOverrides::get_WasDeferred());  // the settings come first
    EXPECT_FALSE(StoreOverrides::get_IsFinished());
    // Settings that a run puts off put the store's download off with them:
    // the flow's transition sees it deferred, not pending.
    flow->requestedState = Game::GameFlowState::Playing;
    Frames(3);
    EXPECT_TRUE(StoreOverrides::get_WasDeferred());
    EXPECT_FALSE(StoreOverrides::get_IsFinished());
    Game::GameSettings::settingsReady = true;
    for (Game::GameFlowState requested : {Game::GameFlowState::Playing, Game::GameFlowState::Menu}) {
        flow->requestedState = requested;
        flow->currentState = Game::GameFlowState::Playing;
        Frames(3);
        EXPECT_TRUE(StoreOverrides::get_WasDeferred());
        EXPECT_FALSE(StoreOverrides::get_IsFinished());
    }
    flow->currentState = Game::GameFlowState::Menu;
    EXPECT_TRUE(FramesUntil([] { return StoreOverrides::get_IsFinished(); }, 100));
    EXPECT_FALSE(StoreOverrides::get_WasDeferred());
}

TEST_F(StoreOverridesTest, GlobalFactorsActOnTheWakeValuesHoweverOftenTheyAreApplied) {
    Item cheap = NewItem("cheap", Game::StoreItemKind::Pack, 75);
    cheap->amounts->amount = 3;
    MakeStore({cheap});
    auto overrides = MakeOverrides();
    overrides->ParseDocument(Parse("section = storeglobal\n{\npricefactor = 0.5\namountfactor = 1e30\n}\n"));
    for (int i = 0; i < 3; ++i) overrides->ApplyAll();
    EXPECT_EQ(Current(cheap), 38);
    EXPECT_EQ(Current(cheap, 1), 75);
    EXPECT_EQ(cheap->amounts->currentAmount, 2147483647);  // clamped, not wrapped
}

TEST_F(StoreOverridesTest, RefusedAndUnparsableValuesAndLevelKeysWithAGap) {
    Item item = NewItem("item", Game::StoreItemKind::Pack, 100);
    MakeStore({item});
    auto overrides = MakeOverrides();
    scriptingtest::LogRecorder log;
    overrides->ParseDocument(Parse("section = storeitem\n{\nid = item\nprice = -50\nprice1 = 11\nprice3 = 33\n"
                                   "bonusamount = lots\ncurrency = Gems\nribbon = NEW\n}\n"
                                   "section = storeglobal\n{\nbonusfactor = -2\n}\n"));
    overrides->ApplyAll();
    EXPECT_EQ(Current(item), 100);      // a negative price pays nobody
    EXPECT_EQ(Current(item, 1), 11);
    EXPECT_EQ(Current(item, 3), 400);   // level 2 is missing: level 3 is not read
    EXPECT_EQ(item->currency, Game::StoreCurrency::Premium);
    EXPECT_EQ(item->ribbonKey->ToUtf8(), "NEW");
    const auto& entry = *(*overrides->itemOverrides)[0];
    EXPECT_FALSE(entry.Has(Game::StoreOverrideEntry::kBonusAmount));
    EXPECT_EQ(log.With("refused key 'price' = '-50' of section 'storeitem'").size(), 1u);
    EXPECT_EQ(log.With("refused key 'bonusfactor' = '-2' of section 'storeglobal'").size(), 1u);
}

}  // namespace
}  // namespace gametest
