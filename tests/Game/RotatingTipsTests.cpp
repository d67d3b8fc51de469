// The menu tips: the saved position wrapped into the list, blocked tips
// passed over, the position written when the save data is, and nothing
// shown (said once) when no tip can be.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Framework/GameStatics.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Menus/RotatingTips.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace tipstest {
namespace {

using Game::RotatingTips;
using Game::SaveData;

class RotatingTipsTest : public gametest::GameFrameTest {
protected:
    sr::Ref<RotatingTips> Panel(int32_t count) {
        const auto object = Make("Tips");
        tips = Add<RotatingTips>(object);
        const auto tipObject = Make("Tip");
        Add<Panelkit::UILabel>(tipObject);
        label = Add<Game::LocalizedLabel>(tipObject);
        tips->tipObject = tipObject;
        tips->tipIcon = Add<Panelkit::UISprite>(Make("Icon"));
        tips->tips = RotatingTips::TipList::New();
        for (int32_t i = 0; i < count; ++i) {
            auto tip = sr::New<Game::TipEntry>();
            tip->textKey = sr::Str("tip" + std::to_string(i));
            tip->iconSprite = sr::Str("icon" + std::to_string(i));
            tip->featureId = 100 + i;
            tips->tips->Add(tip);
        }
        Frame();  // it registers as it starts
        return tips;
    }
    // The tips' features 100 to 104, the given ones blocked.
    void Block(const std::vector<int32_t>& features) {
        auto restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
        for (int32_t id = 100; id < 105; ++id) {
            auto entry = sr::New<Game::FeatureEntry>();
            entry->id = id;
            entry->blocked = std::find(features.begin(), features.end(), id) != features.end();
            restrictions->features->Add(entry);
        }
    }
    void LoadWithPosition(int32_t position) {
        SaveData::SetInt(sr::Str(Game::SaveKeys::TipPositionKey), position);
        Game::InteractionBlocker::Dispatch(SaveData::get_Root());
    }
    std::string Shown() const { return label->key.get() ? label->key->ToUtf8() : "none"; }

    sr::Ref<RotatingTips> tips;
    sr::Ref<Game::LocalizedLabel> label;
};

TEST_F(RotatingTipsTest, TheSavedPositionIsWrappedAndBlockedTipsPassedOver) {
    struct Case {
        int32_t saved;
        std::vector<int32_t> blocked;  // features
        const char* shown;
        int32_t next;
    };
    const Case cases[] = {
        {7, {}, "tip2", 3},
        {2, {102, 103}, "tip4", 0},
        {-1, {}, "tip4", 0},
        {4, {104}, "tip0", 1},
    };
    for (const Case& c : cases) {
        Game::ResetGameStatics();
        Panel(5);
        EXPECT_EQ(Shown(), "none");
        Block(c.blocked);
        LoadWithPosition(c.saved);
        EXPECT_EQ(Shown(), c.shown) << c.saved;
        EXPECT_EQ(tips->index, c.next) << c.saved;
        EXPECT_EQ(tips->tipIcon->get_spriteName()->ToUtf8(), "icon" + std::string(c.shown).substr(3)) << c.saved;
    }
    // Showing the panel again moves on; the position goes with the save data.
    tips->get_gameObject()->SetActive(false);
    tips->get_gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), "tip1");
    SaveData::Save(0);
    EXPECT_EQ(SaveData::get_Root()->GetInt(sr::Str(Game::SaveKeys::TipPositionKey)), 2);
    EXPECT_TRUE(gametest::MethodsFoundByName(
        RotatingTips::StaticClass(), {gametest::BusHandler("SaveRequested"), gametest::MessageReceiver("OnSaveDataLoaded")}));
}

TEST_F(RotatingTipsTest, WithNoTipToShowNothingChangesAndItIsSaidOnce) {
    scriptingtest::LogRecorder log;
    Panel(0);
    LoadWithPosition(3);
    EXPECT_EQ(tips->index, 3);
    EXPECT_EQ(Shown(), "none");
    Game::ResetGameStatics();
    Panel(2);
    Block({100, 101});
    LoadWithPosition(1);
    tips->ShowNext();
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(log.With("has no tip to show").size(), 2u);  // once for each panel
}

}  // namespace
}  // namespace tipstest
