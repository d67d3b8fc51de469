// The pack manager's cycle over frames: it waits for the save data, the
// HUD's ready call, the transition's leaving and the menu, then scans the
// shipped folder, offers the pack, asks for its content and reports its
// progress to the content pop-up; the switch to the current pack ends at
// once; the shaders' re-binding takes two frames a material and one a
// renderer, falling back where the name finds none or the error shader.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Characters/CharacterModelLoader.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ContentDownloader.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/Names.h"
#include "Game/Online/Downloads/DownloadPopups.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Shader.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "tests/Game/ContentPackTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::BundleManager;
using Game::ContentDownloadPopup;

class BundleManagerCycleTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        // Shaders check their passes against the device.
        previousDevice = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        SetGfxDevice(&device);
        std::filesystem::create_directories(folder);
        MakeStore({NewItem("boots", Game::StoreItemKind::Flag)});
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        PackTest::TearDown();
        for (auto it = natives.rbegin(); it != natives.rend(); ++it) DestroySingleObject(*it);
        SetGfxDevice(previousDevice);
        std::filesystem::remove_all(folder);
    }
    // The manager with a downloader reading the folder as the shipped one
    // and as the server (as the game's content does).
    void StartManager() {
        MakeManager();
        const auto object = manager->get_gameObject();
        downloader = Add<Game::ContentDownloader>(object);
        manager->Downloader = downloader;
        object->SetActive(true);
        // After its waking, which points it at the streaming folder.
        downloader->LocalFolder = sr::Str(folder.string());
        downloader->RemoteFolder = sr::Str("file://" + folder.string());
    }
    void Ship(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name) << text;
    }
    sr::Ref<OrvanEngine::Shader> NewShader(const std::string& name) {
        auto* shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader));
        shader->Reset();
        natives.push_back(shader);
        shader->SetScript(EngineString(("Shader \"" + name + "\" { SubShader { Pass { } } }").c_str()));
        return sr::Ref<OrvanEngine::Shader>(static_cast<OrvanEngine::Shader*>(GetOrCreateScriptingWrapper(shader)));
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pack-cycle-" + std::to_string(::getpid()));
    sr::Ref<Game::ContentDownloader> downloader;
    std::vector<Object*> natives;
    GfxDeviceRecorder device;
    GfxDevice* previousDevice = nullptr;
};

TEST_F(BundleManagerCycleTest, TheCycleWaitsForTheMenuThenScansOffersThePackAndReportsItsProgress) {
    Ship("demo.txt", Descriptor("Items = CatalogueItem_boots\nTextAsset = Texts\nEndTime = 12/31/2026_11.59.59_PM"));
    Game::PlayerStats::SetStat(0, 2);
    Game::SaveData::isLoaded = false;
    MakeFlow(Game::GameFlowState::Playing);
    StartManager();
    // The pop-up open as its screen opens it, taking values; it starts on
    // a value the cycle never sends.
    ContentDownloadPopup::isOpen = ContentDownloadPopup::acceptProgress = true;
    ContentDownloadPopup::progress = 0.25f;
    const auto scanned = [this] { return manager->Bundles->get_Count() > 0; };
    // The pop-up's value frame by frame (the bar shows the last value sent).
    std::vector<float> seen;
    const auto sample = [&seen] {
        if (seen.empty() || seen.back() != ContentDownloadPopup::progress) seen.push_back(ContentDownloadPopup::progress);
    };
    // Each gate in turn: the save data, the HUD's call, the transition, the menu.
    Frames(5);
    Game::SaveData::isLoaded = true;
    Frames(5);
    Game::EventBus::Send<Game::Events::HudPanelShown>();
    Frames(5);
    Game::EventBus::Send<Game::Events::TransitionLeaving>();
    Frames(5);
    EXPECT_FALSE(scanned());
    EXPECT_EQ(ContentDownloadPopup::progress, 0.25f);
    flow->currentState = flow->requestedState = Game::GameFlowState::Menu;
    ASSERT_TRUE(FramesUntil([&] { sample(); return scanned(); }, 60));
    EXPECT_EQ((*manager->Bundles)[0]->Id->ToUtf8(), "demo");
    // The pack is offered and its content asked for; it becomes current
    // once in (the content boot run plays that on the game's own content).
    // The cycle's steps report 0, 0.5, 0.75, 0.9 and 1 in turn.
    ASSERT_TRUE(FramesUntil([&] { sample(); return ContentDownloadPopup::progress == 1.f; }, 60));
    EXPECT_EQ(manager->EligiblePacks->get_Count(), 1);
    EXPECT_TRUE((*manager->Bundles)[0]->Busy);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.f, 0.5f, 0.75f, 0.9f, 1.f}));
    // A transition blocks it again and asks for a new scan.
    Game::EventBus::Send<Game::Events::TransitionPageBegun>();
    EXPECT_TRUE(manager->Blocked);
    EXPECT_TRUE(manager->RefreshRequested);
}

TEST_F(BundleManagerCycleTest, WithoutADownloaderTheScanWaitsStillAskedFor) {
    MakeFlow();
    MakeManager();
    manager->get_gameObject()->SetActive(true);
    manager->MarkReady();
    manager->MarkUnblocked();
    Frames(10);
    EXPECT_TRUE(manager->RefreshRequested);
    EXPECT_EQ(manager->Bundles->get_Count(), 0);
}

TEST_F(BundleManagerCycleTest, SwitchingToTheCurrentPackEndsAtOnceAndOpensNoScreen) {
    // The menus with the content download pop-up's screen.
    Add<Game::UnscaledTime>(Make("Clock"));
    const auto menus = Make("Menus"), backdrop = Make("MenuBackdrop");
    Add<Game::MenuToggleRelay>(backdrop);
    Add<Game::MenuScreenManager>(menus)->toggleTarget = backdrop;
    Frame();
    const auto screen = Make(std::string(Game::RewardNames::ContentDownloadScreenName).c_str());
    screen->get_transform()->SetParent(menus->get_transform(), false);
    const auto content = Make("Content");
    content->get_transform()->SetParent(screen->get_transform(), false);
    content->SetActive(false);
    Add<ContentDownloadPopup>(content);
    const auto panel = Add<Game::AnimatedPanel>(screen);
    panel->panelObject = content;
    panel->extraObjects = Game::AnimatedPanel::GameObjectArray::New(1);
    (*panel->extraObjects)[0] = content;

    MakeManager();
    manager->Current = ReadyPack();
    sr::Coro routine = manager->SwitchToPack(nullptr, sr::Str("spring"));
    EXPECT_FALSE(routine.MoveNext());
    Frames(8);
    EXPECT_FALSE(ContentDownloadPopup::get_IsOpen());
    EXPECT_EQ(manager->RequestedKey.get(), nullptr);
    // Another key waits behind the pop-up until it is current.
    sr::Coro waiting = manager->SwitchToPack(nullptr, sr::Str("autumn"));
    EXPECT_TRUE(waiting.MoveNext());
    Frames(8);
    EXPECT_TRUE(ContentDownloadPopup::get_IsOpen());
    EXPECT_TRUE(ContentDownloadPopup::acceptProgress);  // the screen's opening keeps the manager's accept
    EXPECT_EQ(manager->RequestedKey->ToUtf8(), "autumn");
    EXPECT_TRUE(waiting.MoveNext());
    manager->Current->Key = sr::Str("autumn");
    EXPECT_FALSE(waiting.MoveNext());
    Frames(8);
    EXPECT_FALSE(ContentDownloadPopup::get_IsOpen());
}

// The best of the offered packs is taken a step of the cycle after the
// list was made, and the menu may go and come back in between: a pack
// claimed or ended since then is not made current again (it would be taken
// up complete, its completed pop-up queued a second time), one still open
// is. The same when it is claimed while the previous current pack waits to
// be let go.
TEST_F(BundleManagerCycleTest, APackClaimedAfterTheOfferedListWasMadeIsNotMadeCurrentAgain) {
    Game::SaveData::isLoaded = false;  // holds the manager's own cycle
    MakeFlow();
    MakeManager();
    manager->get_gameObject()->SetActive(true);
    manager->MarkReady();
    manager->MarkUnblocked();
    const auto offered = [this](Game::PackProgressState state) {
        Game::ProgressKeys::ClearActivePack();
        manager->Current = nullptr;
        manager->EligiblePacks->Clear();
        const Pack pack = ReadyPack("Items = CatalogueItem_boots");
        pack->Target = 3;
        Game::ProgressKeys::SetPackProgress(pack.get(), 3);
        Game::ProgressKeys::SetPackState(pack.get(), state);
        manager->EligiblePacks->Add(pack);
        return pack;
    };
    const struct {
        Game::PackProgressState state;
        bool current;
    } cases[] = {{Game::PackProgressState::Started, true},
                 {Game::PackProgressState::Claimed, false},
                 {Game::PackProgressState::EndedUnfinished, false}};
    for (const auto& c : cases) {
        const Pack pack = offered(c.state);
        manager->StartCoroutine(manager->ActivateBest());
        Frames(5);
        EXPECT_EQ(manager->Current.get() == pack.get(), c.current) << int(c.state);
        EXPECT_EQ(Game::ProgressKeys::HasActivePack, c.current) << int(c.state);
    }
    // Claimed while the cycle waits for the menu to let the previous pack go.
    const Pack pack = offered(Game::PackProgressState::Started);
    manager->Current = ReadyPack();
    flow->currentState = flow->requestedState = Game::GameFlowState::Playing;
    manager->StartCoroutine(manager->ActivateBest());
    Frames(3);
    Game::ProgressKeys::SetPackState(pack.get(), Game::PackProgressState::Claimed);
    flow->currentState = flow->requestedState = Game::GameFlowState::Menu;
    Frames(5);
    EXPECT_EQ(manager->Current.get(), nullptr);
    EXPECT_FALSE(Game::ProgressKeys::HasActivePack);
}

// The ids of the packs finalised, in order (each finalisation of an
// unfinished pack names it as the last ended one).
std::vector<std::string>& FinalisedPacks() {
    static std::vector<std::string> ids;
    return ids;
}

class PackChangedListener : public System::Object {
    SR_CLASS(PackChangedListener, System::Object);
    SR_METHOD(OnPackChanged);
    void OnPackChanged() {
        const auto pack = Game::ProgressKeys::LastEndedPack;
        FinalisedPacks().push_back(pack.get() != nullptr ? pack->Id->ToUtf8() : "?");
    }
};

class EndedPacksTest : TestClassesOf<PackChangedListener>, public BundleManagerCycleTest {};

TEST_F(EndedPacksTest, TwoEndedPacksReadyTogetherAreFinalisedOnceEachInTheCollectorsOrder) {
    FinalisedPacks().clear();
    Game::EventBus::Listen<Game::Events::PackChanged>(sr::New<PackChangedListener>());
    MakeFlow();
    MakeManager();
    manager->get_gameObject()->SetActive(true);
    manager->MarkReady();
    manager->MarkUnblocked();
    // Two started packs, ended unfinished, their content still loading.
    std::vector<Pack> packs;
    for (const char* id : {"a", "b"}) {
        Pack pack = ReadPack(Descriptor(std::string("Id = ") + id + "\nKey = " + id));
        pack->Status = Game::PackStatus::Ended;
        pack->Target = 5;
        pack->Busy = true;
        Game::ProgressKeys::SetPackState(pack.get(), Game::PackProgressState::Started);
        manager->Bundles->Add(pack);
        manager->EndedLoading->Add(pack);
        packs.push_back(pack);
    }
    Frames(5);
    EXPECT_TRUE(FinalisedPacks().empty());
    for (const Pack& pack : packs) {
        pack->BundleLoaded = pack->TextReady = true;
        pack->Busy = false;
    }
    Frames(20);
    EXPECT_EQ(FinalisedPacks(), (std::vector<std::string>{"a", "b"}));
    for (const Pack& pack : packs)
        EXPECT_EQ(Game::ProgressKeys::GetPackState(pack.get()), Game::PackProgressState::EndedUnfinished);
    EXPECT_EQ(manager->EndedReady->get_Count(), 0);
}

// A pack's objects two frames a material and one a renderer, a downloaded
// character's model a frame a material: each material takes the
// application's shader of its shader's name, the fallback one where there
// is none or only the error shader.
TEST_F(BundleManagerCycleTest, ShadersAreReboundAtTheirPaceAndTheUnfoundOnesFallBack) {
    const auto known = NewShader("Test/Known"), error = NewShader("Hidden/InternalErrorShader"),
               fallback = NewShader("Diffuse"), lost = NewShader("Test/Lost"), replacement = NewShader("Test/Known");
    ShaderRebinding::findShader = [&](const sr::Ref<System::String>& name) -> sr::Ref<OrvanEngine::Shader> {
        const std::string text = name->ToUtf8();
        if (text == "Test/Known") return replacement;
        if (text == "Diffuse") return fallback;
        if (text == "Test/Erroneous") return error;
        return nullptr;
    };
    struct Case {
        const char* who;
        std::function<sr::Coro(sr::Ref<OrvanEngine::Object>)> rebind;
        int frames;
    };
    const Case cases[] = {
        {"pack", [](sr::Ref<OrvanEngine::Object> root) { return BundleManager::RebindShadersOf(root); }, 7},
        {"character",
         [](sr::Ref<OrvanEngine::Object> root) {
             return ShaderRebinding::RebindUnder(root, CharacterModelLoader::RebindPace);
         },
         3},
    };
    for (const Case& c : cases) {
        Orvan::GameObject* native = CreateGameObjectWithComponents("Piece", {"Transform", "MeshRenderer"});
        made.push_back(native->GetInstanceID());
        auto object =
            sr::Ref<OrvanEngine::GameObject>(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
        auto materials = OrvanEngine::Renderer::MaterialArray::New(3);
        (*materials)[0] = OrvanEngine::Material::Create(known);
        (*materials)[1] = OrvanEngine::Material::Create(lost);
        (*materials)[2] = OrvanEngine::Material::Create(NewShader("Test/Erroneous"));
        object->get_renderer()->set_sharedMaterials(materials);

        sr::Coro routine = c.rebind(object);
        int frames = 0;
        while (routine.MoveNext()) ++frames;
        EXPECT_EQ(frames, c.frames) << c.who;
        const auto bound = object->get_renderer()->get_sharedMaterials();
        EXPECT_EQ((*bound)[0]->get_shader().get(), replacement.get()) << c.who;
        EXPECT_EQ((*bound)[1]->get_shader().get(), fallback.get()) << c.who;
        EXPECT_EQ((*bound)[2]->get_shader().get(), fallback.get()) << c.who;
    }
}

// The hero's own re-binding when he is initialised: a shader the
// application has no shader of that name for stays the material's (set to
// none, the material would draw nothing).
TEST_F(BundleManagerCycleTest, TheHerosRebindingKeepsAShaderTheApplicationLacks) {
    const auto lost = NewShader("Test/NotInTheApplication");
    ASSERT_EQ(OrvanEngine::Shader::Find(sr::Str("Test/NotInTheApplication")).get(), nullptr);
    Orvan::GameObject* native = CreateGameObjectWithComponents("Model", {"Transform", "MeshRenderer"});
    made.push_back(native->GetInstanceID());
    auto object = sr::Ref<OrvanEngine::GameObject>(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
    auto materials = OrvanEngine::Renderer::MaterialArray::New(1);
    (*materials)[0] = OrvanEngine::Material::Create(lost);
    object->get_renderer()->set_sharedMaterials(materials);
    Game::PlayerCharacter::RebindShaders(object->get_transform());
    EXPECT_EQ((*object->get_renderer()->get_sharedMaterials())[0]->get_shader().get(), lost.get());
}

}  // namespace
}  // namespace gametest
