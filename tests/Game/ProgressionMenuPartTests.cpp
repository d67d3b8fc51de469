// The small progression parts of the menus: the post-run loadout hint, the
// font pre-warmer's hidden labels, the GUI texture play button and texture
// loader, and the gated panel activator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Texts/FontPrewarmer.h"
#include "Game/Menus/GatedPanelActivator.h"
#include "Game/Menus/GuiTextureButtons.h"
#include "Game/Boosts/LoadoutItemsHint.h"
#include "Game/Progress/Missions.h"
#include "Game/Progress/MissionManager.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Save/SaveData.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Store/Offers/LinkCard.h"
#include "Kits/Panelkit/UILabel.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {
namespace menuparts {

// Counts the "Activate" messages its object receives.
class ActivateLog : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ActivateLog, OrvanEngine::ScriptBehaviour);

public:
    int32_t count = 0;

private:
    SR_METHOD(Activate);
    void Activate() { ++count; }
};

class MenuPartsTest : TestClassesOf<ActivateLog>, public GameFrameTest {
protected:
    void TearDown() override {
        Game::LinkCard::internetReachable = [] { return Game::NetworkStatus::IsInternetReachable(); };
        GameFrameTest::TearDown();
    }
    static std::string TextOf(const sr::Ref<Panelkit::UILabel>& label) {
        return label->text.get() != nullptr ? label->text->ToUtf8() : "";
    }
    sr::Ref<Game::LoadoutItemsHint> MakeHint() {
        const auto hint = Add<Game::LoadoutItemsHint>(Make("Hint"));
        hint->normalObject = Make("Normal");
        hint->hintObject = Make("HintText");
        hint->countLabel = Add<Panelkit::UILabel>(hint->hintObject);
        return hint;
    }
    static void Own(std::initializer_list<int32_t> rows) {
        for (int32_t row = 11; row <= 15; ++row) Game::PowerupGenerator::ChangeCount(row, 0, 0, true);
        for (const int32_t row : rows) Game::PowerupGenerator::ChangeCount(row, 0, 1, true);
    }
};

TEST_F(MenuPartsTest, TheLoadoutHintNeedsThreeOwnedRows) {
    struct Case {
        std::initializer_list<int32_t> rows;
        bool enough;
    };
    for (const Case& c : {Case{{11, 12, 13}, true}, Case{{11, 12}, false}, Case{{15, 14, 13, 12, 11}, true},
                          Case{{}, false}, Case{{12, 14, 15}, true}}) {
        Own(c.rows);
        EXPECT_EQ(Game::LoadoutItemsHint::HasEnoughItems(), c.enough) << c.rows.size() << " rows";
    }
    const auto hint = MakeHint();
    Own({11, 12});
    hint->Show(2);
    EXPECT_TRUE(hint->IsNormalShown());
    EXPECT_FALSE(hint->hintObject->get_activeSelf());
}

TEST_F(MenuPartsTest, TheLoadoutHintCountsInTheSingularOrPluralAndStaysAwayOnceDismissed) {
    UseTexts({{"LoadoutHintOne", "{0} ITEM TO EQUIP"}, {"LoadoutHintMany", "{0} ITEMS TO EQUIP"}});
    const auto hint = MakeHint();
    Own({11, 12, 13});
    hint->Show(1);
    EXPECT_FALSE(hint->IsNormalShown());
    EXPECT_TRUE(hint->hintObject->get_activeSelf());
    EXPECT_EQ(TextOf(hint->countLabel), "1 ITEM TO EQUIP");
    hint->Show(2);
    EXPECT_EQ(TextOf(hint->countLabel), "2 ITEMS TO EQUIP");
    hint->Show(0);
    EXPECT_TRUE(hint->IsNormalShown());
    EXPECT_FALSE(hint->hintObject->get_activeSelf());

    // Dismissed, saved and read back: only the normal object.
    Game::LoadoutItemsHint::Dismiss();
    Game::SaveData::Clear();
    Game::EventBus::Send<Game::Events::SaveRequested>();
    Game::LoadoutItemsHint::dismissed = false;
    hint->Load(Game::SaveData::get_Root());
    EXPECT_TRUE(Game::LoadoutItemsHint::get_Dismissed());
    hint->Show(3);
    EXPECT_TRUE(hint->IsNormalShown());
    // A save without the key reads as not dismissed.
    Game::SaveData::Clear();
    hint->Load(Game::SaveData::get_Root());
    EXPECT_FALSE(Game::LoadoutItemsHint::get_Dismissed());
}

// The pre-warmer under a holder with one child, where its root goes.
class FontPrewarmTest : public MenuPartsTest {
protected:
    sr::Ref<Game::FontPrewarmer> MakePrewarmer(std::vector<std::pair<const char*, const char*>> entries) {
        const auto object = Make("Prewarmer");
        object->SetActive(false);
        Make("Holder")->get_transform()->set_parent(object->get_transform());
        const auto prewarmer = Add<Game::FontPrewarmer>(object);
        prewarmer->entries = Game::FontPrewarmer::EntryArray::New(int32_t(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            auto entry = sr::New<Game::FontPrewarmEntry>();
            entry->key = sr::Str(entries[i].first);
            entry->text = sr::Str(entries[i].second);
            entry->fontSize = 40;
            (*prewarmer->entries)[int32_t(i)] = entry;
        }
        object->SetActive(true);
        return prewarmer;
    }
    static std::vector<std::string> Texts(const sr::Ref<Game::FontPrewarmer>& prewarmer) {
        std::vector<std::string> texts;
        for (const auto& label : *prewarmer->labels) texts.push_back(TextOf(label));
        return texts;
    }
};

TEST_F(FontPrewarmTest, EntriesFillTheirOwnLabelsAndAllGoAfterAQuarterSecond) {
    UseTexts({{"Play", "PLAY"}, {"Store", "STORE"}});
    const auto prewarmer = MakePrewarmer({{"Play", ""}, {"", ""}, {"Store", "SHOP"}, {"Missing", ""}, {"", "1,000"}});
    Game::FontPrewarmer::Refresh();
    // The empty entry takes no text of its own; a fixed text wins over the
    // key; a key the table lacks shows the table's missing-text form (its
    // glyphs drawn like any other). No missions yet.
    const auto texts = Texts(prewarmer);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "PLAY");
    EXPECT_EQ(texts[1], "");
    EXPECT_EQ(texts[2], "SHOP");
    EXPECT_EQ(texts[3].rfind("#MISSING", 0), 0u) << texts[3];
    EXPECT_EQ(texts[4], "1,000");
    EXPECT_EQ((*prewarmer->labels)[0]->fontSize, 40);
    EXPECT_EQ((*prewarmer->labels)[0]->overflow, Panelkit::UILabel::kResizeFreely);
    EXPECT_EQ((*prewarmer->labels)[4]->get_transform()->get_localPosition().y, -20000.f);
    ASSERT_NE(prewarmer->root, nullptr);
    EXPECT_EQ(prewarmer->root->get_transform()->get_parent(), prewarmer->get_transform()->GetChild(0));

    Frame(0.2);
    EXPECT_EQ(prewarmer->labels->get_Count(), 5);
    Frame(0.1);
    EXPECT_EQ(prewarmer->labels->get_Count(), 0);
    EXPECT_EQ(prewarmer->root, nullptr);
}

TEST_F(FontPrewarmTest, EachRebuildAddsTheThreeMissionDescriptionsAfterTheEntries) {
    UseTexts({{"Fixed0", "COLLECT {0} RINGS"}, {"Fixed1", "DEFEAT {0} ENEMIES"}, {"Fixed2", "JUMP {0} TIMES"}});
    const auto object = Make("Missions");
    object->SetActive(false);
    const auto manager = Add<Game::MissionManager>(object);
    manager->fixedMissions = Game::MissionManager::DefinitionArray::New(3);
    for (int32_t i = 0; i < 3; ++i) {
        auto definition = sr::New<Game::MissionDefinition>();
        definition->type = Game::MissionType(i + 1);
        definition->target = 10 * (i + 1);
        definition->textKey = sr::Str("Fixed" + std::to_string(i));
        (*manager->fixedMissions)[i] = definition;
    }
    object->SetActive(true);
    const auto prewarmer = MakePrewarmer({{"", "GO"}});
    Game::FontPrewarmer::Refresh();
    EXPECT_EQ(prewarmer->labels->get_Count(), 1) << "missions not loaded yet";

    Game::MissionManager::ResetMissions();
    manager->isReady = true;
    Game::FontPrewarmer::Refresh();
    EXPECT_EQ(Texts(prewarmer),
              (std::vector<std::string>{"GO", "COLLECT 10 RINGS", "DEFEAT 20 ENEMIES", "JUMP 30 TIMES"}));
    EXPECT_EQ((*prewarmer->labels)[1]->fontSize, 70);
    Frame(0.3);
    EXPECT_EQ(prewarmer->labels->get_Count(), 0);
}

class TextureButtonTest : public MenuPartsTest {
protected:
    void SetUp() override {
        MenuPartsTest::SetUp();
        flow = Add<Game::GameFlowManager>(Make("Flow"));
        const auto object = Make("Play");
        object->get_transform()->set_localScale({0, 0, 0});
        object->AddComponent(sr::Str("GUITexture"));
        object->GetComponent<OrvanEngine::GUITexture>()->set_pixelInset(OrvanEngine::Rect(100, 100, 40, 40));
        button = Add<Game::PlayButton>(object);
        Frame();
    }
    float Alpha() const { return button->guiTexture->get_color().a; }
    static void Announce(const char* event, Game::GameFlowState state) {
        Game::EventBus::SendWithArgument(sr::Str(event), sr::Box(state));
    }
    sr::Ref<Game::GameFlowManager> flow;
    sr::Ref<Game::PlayButton> button;
};

TEST_F(TextureButtonTest, ThePlayButtonShowsInTheMenuAndAReleaseOverItStartsTheRun) {
    EXPECT_FALSE(button->get_IsVisible());
    EXPECT_EQ(Alpha(), 0.f);
    button->Step(true, {120, 120, 0});  // hidden: deaf
    EXPECT_NE(Game::GameFlowManager::get_CurrentState(), Game::GameFlowState::Playing);

    Announce("GameFlowStateChanged", Game::GameFlowState::Menu);
    EXPECT_TRUE(button->get_IsVisible());
    button->Step(false, {120, 120, 0});  // held, not released
    EXPECT_EQ(Alpha(), 1.f);
    button->Step(true, {10, 10, 0});  // released beside it
    EXPECT_NE(Game::GameFlowManager::get_CurrentState(), Game::GameFlowState::Playing);
    button->Step(true, {120, 120, 0});
    EXPECT_EQ(Game::GameFlowManager::get_CurrentState(), Game::GameFlowState::Playing);
    EXPECT_FALSE(button->get_IsVisible()) << "the run's state change hides it";
}

TEST_F(TextureButtonTest, TheOtherFlowEventsHideTheButton) {
    for (const char* event : {"GameFlowStateChanged", "GameFlowStateAnnounced", "GameFlowStateSettled"}) {
        Announce("GameFlowStateChanged", Game::GameFlowState::Menu);
        ASSERT_TRUE(button->get_IsVisible());
        Announce(event, std::string(event) == "GameFlowStateChanged" ? Game::GameFlowState::Paused
                                                                      : Game::GameFlowState::Menu);
        EXPECT_FALSE(button->get_IsVisible()) << event;
    }
}

TEST_F(MenuPartsTest, TheTextureLoaderFillsItsWidgetOnlyWhileActive) {
    const auto object = Make("Picture");
    object->SetActive(false);
    const auto widget = Add<Panelkit::UITexture>(object);
    const auto loader = Add<Game::ResourceTextureLoader>(object);
    loader->SetTextureName(sr::Str("NoSuchTexture"));
    EXPECT_EQ(loader->widget, nullptr) << "inactive: the name only";
    object->SetActive(true);
    EXPECT_EQ(loader->widget, widget);
    EXPECT_EQ(widget->mainTexture, nullptr) << "a missing resource gives no texture";
    const auto texture = OrvanEngine::Texture2D::Create(4, 4);
    widget->set_mainTexture(texture);
    object->SetActive(false);
    EXPECT_EQ(widget->mainTexture, nullptr);
}

// A watched object with its slide, two receivers and the link gate.
class GatedPanelTest : public MenuPartsTest {
protected:
    void SetUp() override {
        MenuPartsTest::SetUp();
        link = Add<Game::LinkCard>(Make("Link"));
        Game::LinkCard::internetReachable = [this] { return reachable; };
        watched = Make("Watched");
        slide = Add<Panelkit::TweenPosition>(watched);
        slide->from = {7, 7, 0};
        primary = Add<ActivateLog>(Make("Primary"));
        secondary = Add<ActivateLog>(Make("Secondary"));
        const auto object = Make("Gate");
        object->SetActive(false);
        gate = Add<Game::GatedPanelActivator>(object);
        gate->watchedObject = watched;
        gate->primaryObject = primary->get_gameObject();
        gate->secondaryObject = secondary->get_gameObject();
    }
    void Open(bool open) {
        link->promptEnabled = open;
        link->disabled = !open;
    }
    void Start() {
        gate->get_gameObject()->SetActive(true);
        Frame();
    }
    bool reachable = true;
    sr::Ref<Game::LinkCard> link;
    sr::Ref<OrvanEngine::GameObject> watched;
    sr::Ref<Panelkit::TweenPosition> slide;
    sr::Ref<ActivateLog> primary, secondary;
    sr::Ref<Game::GatedPanelActivator> gate;
};

TEST_F(GatedPanelTest, AnOpenGateBringsInThePrimaryOnlyWhileTheWatchedObjectIsHidden) {
    Open(true);
    gate->RefreshIfStarted();
    EXPECT_EQ(primary->count, 0) << "not started";
    watched->SetActive(false);
    Start();
    EXPECT_EQ(primary->count, 1);
    // No pack is current: the slide ends at the origin, its start kept.
    EXPECT_EQ(slide->to.y, 0.f);
    EXPECT_EQ(slide->from.x, 7.f);

    watched->SetActive(true);
    slide->to = {5, 5, 0};
    Game::EventBus::Send<Game::Events::SessionSyncRequested>();
    EXPECT_EQ(primary->count, 1) << "the watched object shows";
    EXPECT_EQ(slide->to.y, 0.f) << "the slide is still prepared";
    EXPECT_EQ(secondary->count, 0);

    watched->SetActive(false);
    reachable = false;
    gate->Refresh();
    EXPECT_EQ(primary->count, 1) << "no internet, gate closed";
    EXPECT_EQ(secondary->count, 0) << "the watched object is hidden";
}

TEST_F(GatedPanelTest, AClosedGateBringsInTheSecondaryWhileTheWatchedObjectShows) {
    Open(false);
    Start();
    EXPECT_EQ(secondary->count, 1);
    EXPECT_EQ(primary->count, 0);
    watched->SetActive(false);
    gate->Refresh();
    EXPECT_EQ(secondary->count, 1);
    // A record change restarts the slide, which needs the gate open.
    Game::EventBus::Send<Game::Events::PlayerRecordSet>();
    Frame();
    EXPECT_EQ(primary->count, 0);
    Open(true);
    Game::EventBus::Send<Game::Events::PlayerRecordUpdated>();
    Frame();
    EXPECT_EQ(primary->count, 1);
}

}  // namespace menuparts
}  // namespace
}  // namespace gametest
