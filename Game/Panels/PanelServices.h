#pragma once
// What the panels around the run read of the rest of the game, each in the
// least form the panels need: the post-run switches, the run's end flag,
// the post-run panel's two information cards and the pop-ups the preview
// cyclers show.
// Each class keeps the name and the calls its owner will give it; the
// owner fills the body.
#include <array>
#include <cstdint>

#include "Game/Boosts/Loadout.h"  // the boost selection and the run's boosts
#include "Game/Boosts/UpgradeGrant.h"
#include "Game/Store/Offers/SpecialOffer.h"
#include "Game/Framework/Singleton.h"
#include "Game/Online/Ads/NativeAdManager.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The switch that lets the post-run panel invite the player to pick boosts.
class PostRunFeatureSwitch : public Singleton<PostRunFeatureSwitch> {
    SR_CLASS(PostRunFeatureSwitch, Singleton<PostRunFeatureSwitch>);

public:
    SR_FIELD(bool, enabled) = true;
    // Whether a live switch is on.
    static bool IsOn() {
        const sr::Ref<PostRunFeatureSwitch> live = get_Instance();
        return live != nullptr && live->enabled;
    }
};

// The run's end as the post-run panel reads it: the flag the run-end code
// sets when the run ended on the long-time players' panel.
class PostRunState : public System::Object {
    SR_CLASS(PostRunState, System::Object);

public:
    static bool get_PostRunFlag() { return postRunFlag; }
    SR_STATIC_FIELD(bool, postRunFlag) = false;
};

// The post-run panel's two information cards: their settings on the card
// objects, and what presents them (built from the settings, started once,
// the challenges' one updated every frame).
class MissionsCard : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MissionsCard, OrvanEngine::ScriptBehaviour);

public:
    using LabelArray = sr::Ref<sr::Array<sr::Ref<Panelkit::UILabel>>>;
    SR_FIELD(LabelArray, titleLabels);
    SR_FIELD(LabelArray, progressLabels);
    SR_FIELD(LabelArray, rewardLabels);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<Panelkit::UISprite>>>, marks);
    SR_FIELD(float, rowSpacing) = 0.f;
    SR_FIELD(float, barWidth) = 0.f;
    SR_FIELD(float, fillTime) = 0.f;
    SR_FIELD(float, delay) = 0.f;
};

class ChallengesCard : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ChallengesCard, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, timeLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, countLabel);
    SR_FIELD(sr::Ref<Panelkit::UISprite>, doneMark);
    SR_FIELD(float, refreshInterval) = 1.f;
    SR_FIELD(int32_t, challengeCount) = 4;
};

// The missions card: each active mission's text on its title label, its
// progress (a percentage, or DONE) on its progress label, its mark shown
// once it is completed. Missing labels or missions leave their rows.
class MissionsCardPresenter : public System::Object {
    SR_CLASS(MissionsCardPresenter, System::Object);

public:
    static sr::Ref<MissionsCardPresenter> Create(const sr::Ref<MissionsCard>& card);
    virtual void Begin();
    SR_NONSERIALIZED_FIELD(sr::Ref<MissionsCard>, card);
    SR_NONSERIALIZED_FIELD(int32_t, starts) = 0;
};

// The daily challenges card: how many of today's challenges are done, the
// time until the next day's, and the mark once all are done; refreshed every
// refreshInterval seconds of real time.
class ChallengesCardPresenter : public System::Object {
    SR_CLASS(ChallengesCardPresenter, System::Object);

public:
    static sr::Ref<ChallengesCardPresenter> Create(const sr::Ref<ChallengesCard>& card);
    virtual void Begin();
    virtual void Tick();
    SR_NONSERIALIZED_FIELD(sr::Ref<ChallengesCard>, card);
    SR_NONSERIALIZED_FIELD(int32_t, starts) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, updates) = 0;
    SR_NONSERIALIZED_FIELD(float, lastRefresh) = 0.f;

private:
    void Refresh();
};

// A control that shows and hides with an animation, started by the panels
// and the store's buttons: here its target object, if any, is switched on
// and off at once, and the shows are counted.
class AnimatedToggle : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AnimatedToggle, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);
    SR_NONSERIALIZED_FIELD(bool, shown) = true;
    SR_NONSERIALIZED_FIELD(int32_t, shows) = 0;
    void Show() {
        ++shows;
        Switch(true);
    }
    void Hide() { Switch(false); }

private:
    void Switch(bool on) {
        shown = on;
        if (target != nullptr) target->SetActive(on);
    }
};

// One of the revive offer's option buttons: its state bits (1 active, 2
// chosen) and its animated toggle. A click on an active button arms the
// offer (ReviveOfferToggle(false)) and takes the revive: by video, or paid
// with the tokens it costs, or, with too few tokens, asks for them
// (ReviveTokensNeeded).
class ReviveOptionButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ReviveOptionButton, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kActive = 0x1;
    static constexpr int32_t kChosen = 0x2;

    SR_FIELD(bool, byVideo) = false;
    SR_FIELD(bool, free) = false;
    SR_FIELD(sr::Ref<AnimatedToggle>, toggle);
    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
    // Set while an option panel is marked (the option panel's own).
    SR_STATIC_FIELD(bool, mark) = false;

    bool IsActive() const { return (state & kActive) != 0; }
    void Activate() {
        state = (state | kActive) & ~kChosen;
        if (toggle != nullptr) toggle->Show();
    }
    void Clear(int32_t bits) { state &= ~bits; }

    SR_METHOD(OnClick);
    void OnClick();
};

// The current goal record: its target value, when a goal is set.
class GoalTarget : public System::Object {
    SR_CLASS(GoalTarget, System::Object);

public:
    static bool HasCurrent() { return hasCurrent; }
    static int32_t get_TargetValue() { return targetValue; }
    SR_STATIC_FIELD(bool, hasCurrent) = false;
    SR_STATIC_FIELD(int32_t, targetValue) = 0;
};

// What the menu buttons read of the language and the prompts: the current
// language's flags and whether the country has its own store page, and the
// prompt pop-up (shown while its switch is on).
class MenuLinks : public System::Object {
    SR_CLASS(MenuLinks, System::Object);

public:
    static void ShowPrompt() {
        if (promptSwitch) ++prompts;
    }
    SR_STATIC_FIELD(int32_t, languageFlags) = 0;
    SR_STATIC_FIELD(bool, regionalCountry) = false;
    SR_STATIC_FIELD(bool, promptSwitch) = true;
    SR_STATIC_FIELD(int32_t, prompts) = 0;
};

// The menu screens the panels open by name: nothing while no screen
// manager lives.
class MenuScreens : public System::Object {
    SR_CLASS(MenuScreens, System::Object);

public:
    static void Open(std::string_view name);
};

// The stored game options: the panels read and set bit value 4.
class GameOptions : public System::Object {
    SR_CLASS(GameOptions, System::Object);

public:
    static constexpr int32_t kOptionBit = 4;
    static bool GetOptionFlag() { return (optionFlags & kOptionBit) != 0; }
    static void SetOptionFlag(bool on) { optionFlags = on ? optionFlags | kOptionBit : optionFlags & ~kOptionBit; }
    SR_STATIC_FIELD(int32_t, optionFlags) = 0;
};

// The special offers' pop-up: the offer list (the offer manager's, while
// one lives) and the offer (with an item slot, -1 for the offer's own item)
// last shown.
class OfferPopup : public System::Object {
    SR_CLASS(OfferPopup, System::Object);

public:
    using OfferList = System::Collections::Generic::List<sr::Ref<SpecialOffer>>;
    static sr::Ref<OfferList> GetOffers();
    // The offer's own item (slot -1) opens the special offer's screen.
    static void Show(const sr::Ref<SpecialOffer>& offer, int32_t itemSlot);
    SR_STATIC_FIELD(sr::Ref<OfferList>, offers);  // made at first use
    SR_STATIC_FIELD(sr::Ref<SpecialOffer>, shownOffer);
    SR_STATIC_FIELD(int32_t, shownSlot) = -1;
};

// The purchase-result pop-up in one of its variants: the item, quantity and
// variant last shown.
class PurchaseResultPopup : public System::Object {
    SR_CLASS(PurchaseResultPopup, System::Object);

public:
    static constexpr int32_t kVariantCount = 3;
    static void Show(int32_t variant, const sr::Ref<System::Object>& item, int32_t quantity, bool flag) {
        shownVariant = variant;
        shownItem = item;
        shownQuantity = quantity;
        shownFlag = flag;
        ++shows;
    }
    SR_STATIC_FIELD(int32_t, shownVariant) = -1;
    SR_STATIC_FIELD(sr::Ref<System::Object>, shownItem);
    SR_STATIC_FIELD(int32_t, shownQuantity) = 0;
    SR_STATIC_FIELD(bool, shownFlag) = false;
    SR_STATIC_FIELD(int32_t, shows) = 0;
};

// The pages of a paged screen, and the page last shown.
class ScreenPager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ScreenPager, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kPageCount = 4;
    void ShowPage(int32_t index) { shownPage = index; }
    SR_NONSERIALIZED_FIELD(int32_t, shownPage) = -1;
};

// The screen that shows one value of its enumeration, and the value last
// shown.
class EnumScreen : public System::Object {
    SR_CLASS(EnumScreen, System::Object);

public:
    static constexpr int32_t kValueCount = 5;
    static void ShowValue(int32_t value) { shownValue = value; }
    SR_STATIC_FIELD(int32_t, shownValue) = -1;
};

}  // namespace Game
