// The menus' one-shot buttons and the options panel: one action per
// opening whatever the button, the toggles' starting state from the save
// data, an empty address that opens nothing.
#include <string>
#include <vector>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Menus/MenuButton.h"
#include "Game/Menus/MenuButtonSet.h"
#include "Game/Menus/OptionsPanel.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::menubuttons {
namespace {

using Game::OptionsPanel;
using OrvanEngine::GameObject;

// Beside the menu actions: the front-end messages and the social events.
class ButtonProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ButtonProbe, OrvanEngine::ScriptBehaviour);

public:
    std::vector<std::string> heard;
    SR_METHOD(OnFrontEndButton);
    SR_METHOD(OnSocialViewRequested);
    SR_METHOD(OnAchievementsRequested);
    void OnFrontEndButton(const sr::Ref<System::Object>& target) {
        const auto object = dynamic_cast<GameObject*>(target.get());
        heard.push_back("front end " + (object != nullptr ? object->get_name()->ToUtf8() : std::string("-")));
    }
    void OnSocialViewRequested() { heard.push_back("social"); }
    void OnAchievementsRequested() { heard.push_back("achievements"); }
};

class MenuButtonSetTest : TestClassesOf<ButtonProbe>, public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Start();
        const auto menu = Make("Menu actions");
        probe = Add<ButtonProbe>(menu);
        Add<Game::MenuActions>(menu);
        for (const char* event : {Game::EventName(Game::Events::SocialViewRequested).data(), Game::EventName(Game::Events::AchievementsRequested).data()})
            Game::EventBus::AddListener(sr::Str(event), probe);
    }
    void Reopen(const sr::Ref<GameObject>& object) {
        object->SetActive(false);
        object->SetActive(true);
    }
    static sr::Ref<Game::SaveDataSection> Saved(std::initializer_list<std::pair<const char*, const char*>> values) {
        auto entries = Game::SaveDataEntryList::New();
        for (const auto& [key, value] : values) entries->Add(sr::New<Game::SaveDataEntry>(sr::Str(key), sr::Str(value)));
        return sr::New<Game::SaveDataSection>(entries);
    }

    sr::Ref<ButtonProbe> probe;
};

TEST_F(MenuButtonSetTest, TheHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::FrontEndButton::StaticClass(),
                                   {MessageReceiver("Open"), MessageReceiver("OpenA"), MessageReceiver("OpenB"),
                                    MessageReceiver("OpenC"), MessageReceiver("Consume"), MessageReceiver("OnEnable")}));
    EXPECT_TRUE(MethodsFoundByName(Game::MenuButton::StaticClass(),
                                   {MessageReceiver("Rate"), MessageReceiver("OpenScreen"),
                                    MessageReceiver("OpenFixedAddress"), MessageReceiver("OpenOwnAddress"),
                                    MessageReceiver("Prompt"), MessageReceiver("LeaveToTitle")}));
    EXPECT_TRUE(MethodsFoundByName(
        OptionsPanel::StaticClass(),
        {BusHandler("SaveDataLoaded"), MessageReceiver("MusicToggled"), MessageReceiver("SoundToggled"),
         MessageReceiver("OptionToggled"), MessageReceiver("Navigate"), MessageReceiver("NavigateA"),
         MessageReceiver("NavigateB"), MessageReceiver("NavigateC"), MessageReceiver("OpenScreenA"),
         MessageReceiver("OpenScreenB"), MessageReceiver("OpenOnline"), MessageReceiver("OpenSocial"),
         MessageReceiver("OpenAchievements"), MessageReceiver("OpenAchievementsAlt")}));
}

// Whichever button comes second in one opening, it does nothing.
TEST_F(MenuButtonSetTest, OnePressPerOpeningOfTheOptionsPanel) {
    const auto object = Make("Options");
    const auto options = Add<OptionsPanel>(object);
    options->navigationTargetB = Make("Shop");
    options->OpenSocial();
    options->NavigateB();
    options->OpenAchievements();
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"social"}));
    Reopen(object);
    options->NavigateB();
    options->Navigate();
    Reopen(object);
    options->OpenAchievementsAlt();
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"social", "front end Shop", "achievements"}));
}

TEST_F(MenuButtonSetTest, TheTogglesStartFromTheSavedVolumes) {
    const auto options = Add<OptionsPanel>(Make("Options"));
    options->musicToggle = Add<Panelkit::UIToggle>(Make("Music"));
    options->soundToggle = Add<Panelkit::UIToggle>(Make("Sound"));
    options->OnSaveDataLoaded(Saved({{"MusicOn", "0"}}));
    EXPECT_FALSE(options->musicToggle->get_value());
    EXPECT_TRUE(options->soundToggle->get_value());  // no key: on
    options->OnSaveDataLoaded(Saved({{"MusicOn", "1"}, {"SfxOn", "0"}}));
    EXPECT_TRUE(options->musicToggle->get_value());
    EXPECT_FALSE(options->soundToggle->get_value());

    options->musicToggle->set_value(false);
    options->MusicToggled(options->musicToggle->get_gameObject());
    EXPECT_EQ(Game::GameAudioManager::musicEnabled, 0.f);
    options->MusicToggled(Make("No toggle"));  // nothing without a toggle
    EXPECT_EQ(Game::GameAudioManager::musicEnabled, 0.f);
}

// Each opening shows the toggles as the switches stand, so a panel placed
// twice (home and pause) or woken after the save was read shows what the
// other set; a toggle's change switches the music or the effects.
TEST_F(MenuButtonSetTest, EachOpeningShowsTheTogglesAsTheSwitchesStand) {
    const auto object = Make("Options");
    const auto options = Add<OptionsPanel>(object);
    options->musicToggle = Add<Panelkit::UIToggle>(Make("Music"));
    options->soundToggle = Add<Panelkit::UIToggle>(Make("Sound"));
    Game::GameAudioManager::set_MusicEnabled(false);
    Game::GameAudioManager::set_SfxEnabled(true);
    Reopen(object);
    EXPECT_FALSE(options->musicToggle->get_value());
    EXPECT_TRUE(options->soundToggle->get_value());

    options->soundToggle->set_value(false);
    options->SoundToggled(options->soundToggle->get_gameObject());
    EXPECT_FALSE(Game::GameAudioManager::get_SfxEnabled());
    options->musicToggle->set_value(true);
    options->MusicToggled(options->musicToggle->get_gameObject());
    EXPECT_TRUE(Game::GameAudioManager::get_MusicEnabled());
    Game::GameAudioManager::set_SfxEnabled(true);
}

TEST_F(MenuButtonSetTest, ATwiceTappedButtonActsOnceAndAnEmptyAddressOpensNothing) {
    const auto object = Make("Play");
    const auto button = Add<Game::MenuButton>(object);
    button->Open();
    button->Open();
    button->OpenA();
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"front end Play"}));

    Reopen(object);
    button->url = sr::Str("");
    button->OpenOwnAddress();
    EXPECT_TRUE(button->get_Clicked());
    button->OpenFixedAddress();
    EXPECT_TRUE(savePlatform.openedURLs.empty());
    Reopen(object);
    button->url = sr::Str("https://www.orvan-games.example/news");
    button->OpenOwnAddress();
    button->OpenOwnAddress();
    EXPECT_EQ(savePlatform.openedURLs, (std::vector<std::string>{"https://www.orvan-games.example/news"}));
}

// Leaving to the title switches the first-run tutorial on again: a
// tutorial done and switched off is in play once more with its hint
// objects active, the hero's four input gates open; a second tap of the
// same opening does nothing.
TEST_F(MenuButtonSetTest, LeavingToTheTitleSwitchesTheTutorialOnAgainOnce) {
    const auto input = Add<Game::CharacterInputController>(Make("HeroInput"));
    input->set_enabled(false);
    Game::PlayerCharacter::InputController = input;
    const auto gates = [&] {
        return std::vector<bool>{input->upEnabled, input->downEnabled, input->leftEnabled, input->rightEnabled};
    };
    const auto tutorial = Add<Game::TrackTutorial>(Make("Tutorial"));
    const auto hint = Make("Hint");
    hint->get_transform()->SetParent(tutorial->get_transform());
    Game::TrackTutorial::SetTutorialSkipped(true);
    tutorial->UpdateOwnChildren();
    ASSERT_FALSE(tutorial->IsInPlay());
    ASSERT_FALSE(hint->get_activeSelf());
    Game::CharacterInputController::SetInputEnabled(false);

    const auto button = Add<Game::MenuButton>(Make("Title"));
    button->LeaveToTitle();
    EXPECT_TRUE(tutorial->IsInPlay());
    EXPECT_TRUE(hint->get_activeSelf());
    EXPECT_EQ(gates(), std::vector<bool>(4, true));

    Game::TrackTutorial::SetTutorialSkipped(true);
    Game::CharacterInputController::SetInputEnabled(false);
    button->LeaveToTitle();
    EXPECT_FALSE(tutorial->IsInPlay());
    EXPECT_EQ(gates(), std::vector<bool>(4, false));
    Game::PlayerCharacter::InputController = nullptr;
}

// The rate link's store page: the regional one for the language with bit
// 2048 or the country with value 8, whatever the other is; else the first.
TEST(MenuButtonStorePage, TheRegionalPageServesItsLanguageAndItsCountry) {
    struct Case {
        int32_t languageBit, country;
        bool regional;
    };
    for (const Case& c : {Case{2, 0, false}, Case{2048, 0, true}, Case{2048 | 2, 120, true}, Case{2, 8, true},
                          Case{1024, 57, false}, Case{0, 9, false}})
        EXPECT_EQ(Game::MenuButton::StorePageFor(c.languageBit, c.country),
                  c.regional ? Game::MenuButton::RegionalStorePage : Game::MenuButton::StorePage)
            << c.languageBit << " " << c.country;
}

}  // namespace
}  // namespace gametest::menubuttons
