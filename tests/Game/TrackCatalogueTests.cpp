// The track catalogue at run time: a theme's pieces loaded one per step and
// released, the theme states kept in the save data, and the work queue that
// spreads the pieces' visibility over frames.
#include <string>
#include <vector>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Save/SaveData.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackServices.h"
#include "Game/Track/TrackThemeStates.h"
#include "Game/Track/TrackWorkQueue.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Renderer.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::TrackDatabase;
using Game::TrackPiece;
using Game::TrackPieceKind;
using Game::TrackTheme;
using Game::TrackThemeState;
using Game::TrackThemeStates;
using OrvanEngine::GameObject;

class TrackCatalogueTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        database = Add<TrackDatabase>(Make("TrackHost"));
    }
    sr::Ref<TrackTheme> AddTheme(const char* name, bool inBundle = false, const char* storeItem = "") {
        auto theme = sr::New<TrackTheme>();
        theme->Name = sr::Str(name);
        theme->InBundle = inBundle;
        theme->StoreItemId = sr::Str(storeItem);
        database->Themes->Add(theme);
        return theme;
    }
    void AddVariant(const std::string& path, int32_t theme) {
        auto variant = VariantOfKind(TrackPieceKind::Kind0, theme);
        variant->Path = sr::Str(path);
        database->Variants->Add(variant);
    }
    sr::Ref<TrackThemeStates> States() { return Add<TrackThemeStates>(Make("ThemeStates")); }
    static void UseConfig(const char* text) {
        Game::GameConfig::PrimarySections = Game::ConfigParser::Parse(sr::Str(text));
        Game::GameConfig::LoadState = Game::GameConfig::kLoaded;
    }
    static std::vector<int32_t> StateValues(const sr::Ref<TrackThemeStates>& states) {
        std::vector<int32_t> values;
        for (TrackThemeState state : *states->States) values.push_back(int32_t(state));
        return values;
    }

    sr::Ref<TrackDatabase> database;
};

TEST_F(TrackCatalogueTest, AThemeLoadsOneMatchingVariantPerStepAndOnlyOnce) {
    AddTheme("Theme0");
    AddTheme("Theme1");
    for (int i = 0; i < 10; ++i) AddVariant("Pieces/Missing" + std::to_string(i), i % 3 == 1 ? 1 : (i == 5 ? -1 : 0));
    sr::Coro load = database->LoadTheme(1);
    int yields = 0;
    while (load.MoveNext()) ++yields;
    EXPECT_EQ(yields, 3);
    EXPECT_EQ(database->LoadedTheme, 1);
    ASSERT_EQ(database->LoadedPieces->get_Count(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ((*database->LoadedPieces)[k]->Path->ToUtf8(), "Pieces/Missing" + std::to_string(1 + 3 * k));
        EXPECT_EQ((*database->LoadedPieces)[k]->GetPrefab().get(), nullptr);  // no such resource
    }
    auto loaded = database->LoadedPieces;
    sr::Coro again = database->LoadTheme(1);
    EXPECT_FALSE(again.MoveNext());
    EXPECT_EQ(database->LoadedPieces.get(), loaded.get());
}

TEST_F(TrackCatalogueTest, UnloadParksEverySpawnedPieceAndForgetsTheTheme) {
    AddTheme("Theme0");
    AddVariant("Pieces/Missing", 0);
    sr::Coro load = database->LoadTheme(0);
    while (load.MoveNext()) {
    }
    ASSERT_TRUE(database->Pool != nullptr);
    ASSERT_TRUE(database->Container != nullptr);
    sr::Ref<GameObject> prefab = Make("DeckPrefab");
    sr::Ref<GameObject> first = database->Spawn(prefab);
    sr::Ref<GameObject> second = database->Spawn(prefab);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(database->Pool->get_Count(), 2);

    database->Unload();
    EXPECT_EQ(database->LoadedTheme, -1);
    EXPECT_EQ(database->LoadedPieces->get_Count(), 0);
    EXPECT_EQ(database->Pool->get_Count(), 0);
    for (const sr::Ref<GameObject>& piece : {first, second}) {
        ASSERT_NE(piece.get(), nullptr);
        EXPECT_EQ(piece->get_transform()->get_parent().get(), database->Container.get());
        EXPECT_FALSE(piece->get_activeSelf());
    }
    Frame();  // the idle instances are destroyed
    EXPECT_TRUE(first == nullptr);
}

TEST_F(TrackCatalogueTest, ABundleThemeWhoseBundleIsMissingLoadsNoPrefabAndSaysWhich) {
    AddTheme("Dunes", true);
    AddVariant("Pieces/DuneDeck.prefab", 0);
    States();
    scriptingtest::LogRecorder log;
    sr::Coro load = database->LoadTheme(0);
    while (load.MoveNext()) {
    }
    ASSERT_EQ(database->LoadedPieces->get_Count(), 1);
    EXPECT_EQ((*database->LoadedPieces)[0]->GetPrefab().get(), nullptr);
    EXPECT_EQ(log.With("Theme 'Dunes': no cached bundle holds piece 'Pieces/DuneDeck.prefab'").size(), 1u);
}

TEST_F(TrackCatalogueTest, ThemeStatesFollowBundlesConfigurationAndTheStore) {
    AddTheme("Dunes", true, "FreeStoreItem");  // never cached
    AddTheme("Road", false, "road_item");
    AddTheme("Free");
    sr::Ref<TrackThemeStates> states = States();
    EXPECT_EQ(states->StateOf(0), TrackThemeState::Unavailable);
    EXPECT_EQ(states->StateOf(1), TrackThemeState::Unavailable);  // the store is not ready
    EXPECT_EQ(states->StateOf(2), TrackThemeState::Unlocked);
    EXPECT_EQ(states->StateOf(7), TrackThemeState::Unavailable);

    // A configured item text equal to the free item in other case unlocks.
    UseConfig("section=ThemeStoreItemSection\nRoad=freestoreITEM\n");
    EXPECT_EQ(states->StateOf(1), TrackThemeState::Unlocked);
    UseConfig("section=ThemeEnabledSection\nFree=false\n");
    EXPECT_EQ(states->StateOf(2), TrackThemeState::Unavailable);
    Game::GameConfig::LoadState = 0;

    // The store announces its catalogue: the states renew and note the change.
    states->Refresh();
    EXPECT_EQ(StateValues(states), (std::vector<int32_t>{0, 0, 0}));
    auto item = sr::New<Game::StoreItem>();
    item->id = sr::Str("road_item");
    item->enabled = true;
    auto store = Add<Game::Store>(Make("Store"));
    store->items->Add(item);
    Frame();  // the store starts and announces its catalogue
    EXPECT_EQ(StateValues(states), (std::vector<int32_t>{0, 2, 0}));
    EXPECT_TRUE(states->GetChanged());
    item->flags = Game::StoreItem::kUnlocked;
    states->Renew();
    EXPECT_EQ(StateValues(states), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_TRUE(MethodsFoundByName(TrackThemeStates::StaticClass(), {BusHandler("StoreReady"), BusHandler("LevelReady")}));
}

TEST_F(TrackCatalogueTest, StoredStatesCountUnlessTheirVersionChanged) {
    AddTheme("Free");
    sr::Ref<TrackThemeStates> states = States();
    Game::SaveData::SetInt(sr::Str("ThemeStateKeyPrefix0"), 2);
    struct Case {
        const char* version;  // null: no stamp
        int32_t state;
    };
    for (const Case& c : {Case{nullptr, 2}, Case{"1", 2}, Case{"0", 1}}) {
        if (c.version) Game::SaveData::SetString(sr::Str("ThemeStatesVersionKey"), sr::Str(c.version));
        states->Renew();
        EXPECT_EQ(StateValues(states), std::vector<int32_t>{c.state}) << (c.version ? c.version : "none");
        // The stamp is the current version afterwards.
        auto stamp = Game::SaveData::FindEntry(Game::SaveData::Entries(), sr::Str("ThemeStatesVersionKey"));
        ASSERT_TRUE(stamp);
        EXPECT_EQ(stamp->value->ToUtf8(), "1");
    }
}

TEST_F(TrackCatalogueTest, ChooseThemeDrawsAnUnlockedThemeOtherThanTheCurrentOne) {
    AddTheme("A");
    AddTheme("Locked", false, "paid");  // unavailable while the store is not ready
    AddTheme("C");
    AddTheme("D");
    sr::Ref<TrackThemeStates> states = States();
    auto random = sr::New<System::Random>(17);
    for (int i = 0; i < 100; ++i) {
        int32_t theme = states->ChooseTheme(2, random, nullptr);
        EXPECT_TRUE(theme == 0 || theme == 3) << theme;
    }
    EXPECT_EQ(states->ChooseTheme(2, nullptr, nullptr), 0);  // no random source: the first

    auto parameters = Add<Game::TrackGenerationParameters>(Make("Parameters"));
    parameters->SelectedTheme = 3;
    states->ResetForRun(parameters);
    EXPECT_EQ(states->ChosenTheme, 3);
    EXPECT_EQ(parameters->CurrentTheme, 3);

    database->Themes->Clear();
    AddTheme("Dunes", true);
    states->Renew();
    EXPECT_EQ(states->ChooseTheme(5, random, nullptr), 5);
    EXPECT_TRUE(states->AreContentThemesCached(sr::Str("")));
    EXPECT_FALSE(states->AreContentThemesCached(sr::Str("Dunes,Road")));
    EXPECT_TRUE(states->AreContentThemesCached(sr::Str("Road")));
}

class TrackWorkQueueTest : public TrackTest {
protected:
    // A piece with one attached object, hidden: queued on the queue.
    sr::Ref<TrackPiece> HiddenPiece(const char* name) {
        sr::Ref<TrackPiece> piece = Add<TrackPiece>(Make(name));
        piece->AttachObject(Make("Attached")->get_transform());
        piece->SetVisible(false);
        return piece;
    }
    static bool AttachedActive(const sr::Ref<TrackPiece>& piece) {
        return (*piece->AttachedObjects)[0]->get_gameObject()->get_activeSelf();
    }
    sr::Ref<Game::TrackWorkQueue> queue = sr::New<Game::TrackWorkQueue>();
};

TEST_F(TrackWorkQueueTest, QueuedPiecesDrainInQueueOrderOneTransformAStep) {
    std::vector<sr::Ref<TrackPiece>> pieces{HiddenPiece("A"), HiddenPiece("B"), HiddenPiece("C")};
    std::vector<TrackPiece*> order;
    int steps = 0;
    while (queue->HasWork()) {
        queue->Step();
        ++steps;
        if (queue->Current != nullptr && (order.empty() || order.back() != queue->Current.get()))
            order.push_back(queue->Current.get());
    }
    EXPECT_EQ(order, (std::vector<TrackPiece*>{pieces[0].get(), pieces[1].get(), pieces[2].get()}));
    EXPECT_EQ(steps, 9);  // per piece: start it, its own transform, its attached object
    for (const sr::Ref<TrackPiece>& piece : pieces) EXPECT_FALSE(AttachedActive(piece));
}

TEST_F(TrackWorkQueueTest, APieceWhoseTransformsWereDestroyedLeavesTheQueue) {
    sr::Ref<TrackPiece> gone = HiddenPiece("Gone");
    sr::Ref<TrackPiece> kept = HiddenPiece("Kept");
    queue->Step();  // Gone is current, its transforms collected
    OrvanEngine::Object::DestroyImmediate(gone->get_gameObject());  // its attached object with it
    queue->Step();  // Gone counts as no piece: the next one starts
    EXPECT_EQ(queue->Current.get(), kept.get());
    queue->ProcessAll();
    EXPECT_FALSE(AttachedActive(kept));
}

// A drain at once walks a piece queued again only when this drain has not
// already applied it whole: a piece a spread drain began before the change
// is walked again, so what was attached to it meanwhile is hidden too.
TEST_F(TrackWorkQueueTest, ADrainAtOnceWalksAPieceAgainOnlyWhenItMayHaveChanged) {
    sr::Ref<TrackPiece> a = HiddenPiece("A");
    sr::Ref<TrackPiece> b = HiddenPiece("B");
    a->SetVisible(false);  // queued twice in a row, as a laid template's piece is
    queue->Step();         // A begun, before what follows was attached
    sr::Ref<GameObject> late = Make("Late");
    a->AttachObject(late->get_transform());
    a->SetVisible(false);
    b->SetVisible(true);  // B's last word wins, as step by step
    queue->ProcessAll();
    EXPECT_FALSE(queue->HasWork());
    EXPECT_FALSE(AttachedActive(a));
    EXPECT_FALSE(late->get_activeSelf());
    EXPECT_TRUE(AttachedActive(b));
}

// A piece with nothing attached is applied by one search in a drain at
// once: the renderers steps would switch, on its own object and under its
// active children, and none under an inactive child.
TEST_F(TrackWorkQueueTest, ADrainAtOnceSwitchesWhatStepsWouldOnAPieceWithNothingAttached) {
    const auto rendered = [&](const char* name, const sr::Ref<GameObject>& parent) {
        Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform", "MeshRenderer"});
        made.push_back(native->GetInstanceID());
        sr::Ref<GameObject> object(static_cast<GameObject*>(GetOrCreateScriptingWrapper(native)));
        if (parent != nullptr) object->get_transform()->set_parent(parent->get_transform());
        return object->GetComponent<OrvanEngine::Renderer>();
    };
    struct Laid {
        sr::Ref<TrackPiece> piece;
        std::vector<sr::Ref<OrvanEngine::Renderer>> active;
        sr::Ref<OrvanEngine::Renderer> asleep;
    };
    const auto lay = [&](const char* name) {
        Laid laid;
        sr::Ref<OrvanEngine::Renderer> root = rendered(name, nullptr);
        sr::Ref<GameObject> object = root->get_gameObject();
        laid.piece = Add<TrackPiece>(object);
        sr::Ref<OrvanEngine::Renderer> body = rendered("Body", object);
        laid.active = {root, body, rendered("Trim", body->get_gameObject()), rendered("Rail", object)};
        laid.asleep = rendered("Asleep", object);
        laid.asleep->get_gameObject()->SetActive(false);
        laid.piece->SetVisible(false);
        return laid;
    };
    const Laid stepped = lay("Stepped");
    while (queue->HasWork()) queue->Step();
    const Laid atOnce = lay("AtOnce");
    queue->ProcessAll();
    for (const Laid* laid : {&stepped, &atOnce}) {
        for (const auto& renderer : laid->active) EXPECT_FALSE(renderer->get_enabled());
        EXPECT_TRUE(laid->asleep->get_enabled());
    }
    EXPECT_FALSE(queue->HasWork());
}

TEST_F(TrackWorkQueueTest, TheTaskStepsOnlyWhileTheFrameBudgetLasts) {
    sr::Ref<TrackPiece> piece = HiddenPiece("A");
    bool spent = true;
    Game::FrameBudget::exceeded = [&] { return spent; };
    queue->StartProcessing(piece);
    Frames(3);
    EXPECT_TRUE(queue->HasWork());
    EXPECT_TRUE(AttachedActive(piece));
    spent = false;
    Frame();
    EXPECT_FALSE(queue->HasWork());
    EXPECT_FALSE(AttachedActive(piece));
}

}  // namespace
}  // namespace gametest
