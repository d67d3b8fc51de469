// The character choice: the saved selection read back, the first menu
// state's confirmation and its save, the carousel's wrap and its slots
// while the store is not ready, and the selection that waits outside the
// menu state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Box.h"
#include "tests/Game/CarouselTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace {

using Game::CharacterSelection;

class ConfirmationProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ConfirmationProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(OnCharacterConfirmed);
    SR_METHOD(OnCharacterSelected);
    SR_METHOD(OnSaveRequested);
    void OnCharacterConfirmed(int32_t contentId) { confirmed.push_back(contentId); }
    void OnCharacterSelected(int32_t contentId) { modelsAsked.push_back(contentId); }
    void OnSaveRequested() { ++saves; }
    std::vector<int32_t> confirmed;
    std::vector<int32_t> modelsAsked;  // of the hero-model loader
    int saves = 0;
};

class CharacterSelectionTest : gametest::TestClassesOf<ConfirmationProbe>, public gametest::GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        probe = Add<ConfirmationProbe>(Make("Probe"));
        Game::EventBus::Listen<Game::Events::CharacterConfirmed>(sr::Ref<System::Object>(probe));
        Game::EventBus::Listen<Game::Events::CharacterSelected>(sr::Ref<System::Object>(probe));
        Game::EventBus::Listen<Game::Events::SaveRequested>(sr::Ref<System::Object>(probe));
        // The carousel's widgets are set before it wakes.
        selection = gametest::MakeCarousel([this](const char* name) { return Make(name); }, "unset");
    }
    void Settle(Game::GameFlowState state) {
        Game::EventBus::Send<Game::Events::GameFlowStateSettled>(state);
    }
    static sr::Ref<Game::SaveDataSection> Root(const char* stored) {
        auto entries = Game::SaveDataEntryList::New();
        if (stored) entries->Add(sr::New<Game::SaveDataEntry>(sr::Str(Game::SaveKeys::SelectedCharacterKey), sr::Str(stored)));
        return sr::New<Game::SaveDataSection>(entries);
    }
    std::string Sprite(const sr::Ref<Panelkit::UISprite>& portrait) const { return portrait->spriteName->ToUtf8(); }

    sr::Ref<ConfirmationProbe> probe;
    sr::Ref<CharacterSelection> selection;
};

TEST_F(CharacterSelectionTest, AFreshSaveGivesTheFirstCharacterWhichTheFirstMenuStateConfirmsOnceAndSaves) {
    EXPECT_TRUE(Game::InteractionBlocker::IsKind(sr::Ref<System::Object>(selection)));
    Game::InteractionBlocker::Dispatch(Root(nullptr));
    EXPECT_EQ(CharacterSelection::get_CurrentCharacter(), 0);
    Settle(Game::GameFlowState::Playing);
    EXPECT_TRUE(probe->confirmed.empty());
    Settle(Game::GameFlowState::Menu);
    EXPECT_EQ(probe->confirmed, std::vector<int32_t>{7});
    EXPECT_EQ(probe->saves, 1);
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(sr::Str(Game::SaveKeys::SelectedCharacterKey), -1), 0);
    EXPECT_TRUE(CharacterSelection::get_HasConfirmed());
    // The same character again: no second announcement.
    Settle(Game::GameFlowState::Menu);
    selection->ConfirmSelection();
    EXPECT_EQ(probe->confirmed.size(), 1u);
    // A cleared confirmation with another character announces it.
    selection->ShowNext();
    Game::EventBus::Send<Game::Events::GameDataReset>();
    selection->ConfirmSelection();
    EXPECT_EQ(probe->confirmed, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(probe->modelsAsked, probe->confirmed);  // each confirmation asks for its model
    EXPECT_EQ(CharacterSelection::get_DefaultCharacter(), 1);
}

TEST_F(CharacterSelectionTest, AStoredCharacterOutsideTheRosterOrElevenReadsAsTheFirst) {
    struct Case {
        const char* stored;
        int32_t current;
    } cases[] = {{"3", 3}, {"19", 19}, {"11", 0}, {"-2", 0}, {"20", 0}, {"31", 0}};
    for (const Case& c : cases) {
        Game::InteractionBlocker::Dispatch(Root(c.stored));
        EXPECT_EQ(CharacterSelection::get_CurrentCharacter(), c.current) << c.stored;
    }
}

TEST_F(CharacterSelectionTest, WithTheStoreNotReadyOnlyTheCentreIsRedrawnAndTheCarouselWrapsOverEveryCharacter) {
    CharacterSelection::currentCharacter = 19;
    selection->ShowNext();
    EXPECT_EQ(CharacterSelection::get_CurrentCharacter(), 0);
    EXPECT_EQ(Sprite(selection->centrePortrait), "Portrait00");
    EXPECT_EQ(Sprite(selection->previousPortrait), "unset");
    EXPECT_EQ(Sprite(selection->nextPortrait), "unset");
    selection->ShowPrevious();
    EXPECT_EQ(CharacterSelection::get_CurrentCharacter(), 19);
    EXPECT_EQ(Sprite(selection->centrePortrait), "Portrait19");
    EXPECT_FALSE(selection->centreLock->get_enabled());
}

TEST_F(CharacterSelectionTest, ASelectionOutsideTheMenuStateWaitsAndTheModelFallbackConfirmsTheFirst) {
    selection->SelectCharacter(5);  // no flow: not the menu state
    EXPECT_EQ(CharacterSelection::get_CurrentCharacter(), 0);
    selection->ApplyPendingSelection();
    EXPECT_EQ(CharacterSelection::get_CurrentCharacter(), 5);
    EXPECT_EQ(selection->pendingCharacter, -1);
    CharacterSelection::confirmedCharacter = 5;
    CharacterSelection::FallBackToFirst();
    EXPECT_EQ(CharacterSelection::get_DefaultCharacter(), 0);
    EXPECT_EQ(selection->pendingCharacter, 5);
    Game::EventBus::Send<Game::Events::SaveRequested>();
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(sr::Str(Game::SaveKeys::SelectedCharacterKey), -1), 5);
}

// A character chosen away from the menu (a reward claimed over the
// results) is the one the menu comes back to, confirmed for the next run;
// a fallback's kept choice still waits for the next launch.
TEST_F(CharacterSelectionTest, AChoiceMadeAwayFromTheMenuIsConfirmedAsTheMenuComesBackAFallbacksIsNot) {
    Game::InteractionBlocker::Dispatch(Root(nullptr));
    Settle(Game::GameFlowState::Menu);
    selection->SelectCharacter(5);  // no flow: not the menu state
    Settle(Game::GameFlowState::Playing);
    EXPECT_EQ(CharacterSelection::get_CurrentCharacter(), 0);
    Settle(Game::GameFlowState::Menu);
    EXPECT_EQ(CharacterSelection::get_CurrentCharacter(), 5);
    EXPECT_EQ(CharacterSelection::get_DefaultCharacter(), 5);
    EXPECT_EQ(selection->pendingCharacter, -1);
    EXPECT_EQ(probe->confirmed, (std::vector<int32_t>{7, 12}));
    CharacterSelection::FallBackToFirst();
    Settle(Game::GameFlowState::Menu);
    EXPECT_EQ(CharacterSelection::get_CurrentCharacter(), 0);
    EXPECT_EQ(selection->pendingCharacter, 5);
    // The first character, now confirmed, is announced once.
    EXPECT_EQ(probe->confirmed, (std::vector<int32_t>{7, 12, 7}));
}

// A model that fails once the menu shows: the carousel goes to the first
// character, the choice stays the saved one; the next character the player
// starts a run with is saved instead.
TEST_F(CharacterSelectionTest, AFallbackOnTheMenuShowsTheFirstAndKeepsTheChoiceSavedUntilAnotherRuns) {
    const auto stored = [] {
        Game::EventBus::Send<Game::Events::SaveRequested>();
        return Game::SaveData::get_Root()->GetInt(sr::Str(Game::SaveKeys::SelectedCharacterKey), -1);
    };
    CharacterSelection::unlocked = sr::Array<bool>::New(CharacterSelection::kCount);
    for (int32_t i = 0; i < CharacterSelection::kCount; ++i) (*CharacterSelection::unlocked)[i] = true;
    Game::InteractionBlocker::Dispatch(Root("5"));
    Settle(Game::GameFlowState::Menu);
    EXPECT_EQ(probe->confirmed, std::vector<int32_t>{12});
    CharacterSelection::FallBackToFirst();
    EXPECT_EQ(CharacterSelection::get_CurrentCharacter(), 0);
    EXPECT_EQ(CharacterSelection::get_DefaultCharacter(), 0);
    EXPECT_EQ(stored(), 5);
    selection->ApplySelection();  // the first character runs: nothing to confirm
    EXPECT_EQ(stored(), 5);
    selection->ShowNext();
    selection->ApplySelection();
    EXPECT_EQ(probe->confirmed, (std::vector<int32_t>{12, 7, 8}));
    EXPECT_EQ(stored(), 1);
    CharacterSelection::unlocked = nullptr;
}

// A model whose download failed: the choice is given up, the first
// character is the one saved and the one the card names; the next fallback
// keeps its choice again.
TEST_F(CharacterSelectionTest, AFallbackAfterAFailedDownloadSavesTheFirstAndNamesHim) {
    const auto stored = [] {
        Game::EventBus::Send<Game::Events::SaveRequested>();
        return Game::SaveData::get_Root()->GetInt(sr::Str(Game::SaveKeys::SelectedCharacterKey), -1);
    };
    Game::InteractionBlocker::Dispatch(Root("5"));
    Settle(Game::GameFlowState::Menu);
    EXPECT_EQ(probe->confirmed, std::vector<int32_t>{12});
    CharacterSelection::set_DownloadFailed(true);
    CharacterSelection::FallBackToFirst();
    EXPECT_EQ(CharacterSelection::get_CurrentCharacter(), 0);
    EXPECT_EQ(probe->confirmed, (std::vector<int32_t>{12, 7}));
    EXPECT_EQ(stored(), 0);
    CharacterSelection::confirmedCharacter = 5;
    CharacterSelection::FallBackToFirst();
    EXPECT_EQ(stored(), 5);
}

TEST(CharacterSelectionHandlers, AreFoundByName) {
    using namespace gametest;
    EXPECT_TRUE(MethodsFoundByName(CharacterSelection::StaticClass(),
                                   {BusHandler("SaveRequested"), BusHandler("GameFlowStateSettled"),
                                    BusHandler("CharacterModelSwapped"), BusHandler("CharacterScreenShown"),
                                    BusHandler("StoreItemsChanged"), BusHandler("GameDataReset"),
                                    BusHandler("ContentDownloadFinished"), BusHandler("ActivePackSet"),
                                    BusHandler("PackStarted"), BusHandler("StoreItemHidden"),
                                    BusHandler("SaveDataLoaded")}));
}

}  // namespace
