#pragma once
// The small components behind a few menu buttons: each opens a named menu
// screen (through the menu screen manager) and, for some, does one more
// thing: the granted item's screen hands its item to the reward notices as
// it closes, the device-id screen shows and copies the device's id. The
// offer screen's opener also serves the offer timer, which keeps its
// request until the opener reports the screen open. Operations that return
// true do so after asking for their screen (the buttons ignore it).
#include <cstdint>
#include <string_view>

#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace ScreenOpenerNames {
inline constexpr std::string_view OfferScreen = "SpecialOfferScreen";
inline constexpr std::string_view GrantedItemScreenName = "GrantedItemScreen";
inline constexpr std::string_view PlainScreen = "InfoPageScreen";
inline constexpr std::string_view DeviceIdScreenName = "DeviceIdScreen";
inline constexpr std::string_view AchievementListScreen = "AchievementsScreen";
inline constexpr std::string_view RemoteLinkScreen = "RemoteLinkScreen";
inline constexpr std::string_view LinkCardScreen = "LinkCardScreen";
inline constexpr std::string_view NextRewardScreenName = "NextRewardScreen";
// The next reward's sentence: one placeholder, the reward's amount.
inline constexpr std::string_view GrantSecondCurrencyKey = "next_reward_amount";
// The callbacks the links' pop-up triggers ask: whether the link is due,
// and its screen's opener.
inline constexpr std::string_view LinkDueCall = "LinkDue";
inline constexpr std::string_view OpenLinkScreenCall = "OpenLinkScreen";
inline constexpr std::string_view OpenCardScreenCall = "OpenCardScreen";
// What an offer countdown's label is told to start its countdown.
inline constexpr std::string_view CountdownRefreshMessage = "Refresh";
// The reward notice's template of an item granted by its screen.
inline constexpr int32_t GrantedItemNoticeKind = 22;
}  // namespace ScreenOpenerNames

// Asks the menu screen manager for the screen of the name; false while the
// menus are not there.
bool OpenNamedScreen(std::string_view name);

class OfferScreenOpener : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OfferScreenOpener, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<OrvanEngine::GameObject>>>, countdownObjects);

    // False, opening nothing, while there is no menu screen manager.
    static bool TryOpen();
    void RefreshCountdowns();

private:
    SR_STATIC_METHOD(TryOpen);
    SR_METHOD(RefreshCountdowns);
};

// The offer timer's screen request: kept, and asked again each frame,
// until the offer screen's opener reports the screen open.
class OfferTimer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OfferTimer, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, screenRequested) = false;

    void RequestScreen() { screenRequested = true; }

private:
    SR_METHOD(Update);
    SR_METHOD(RequestScreen);
    void Update();
};

class GrantedItemScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GrantedItemScreen, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(sr::Ref<StoreItem>, pendingItem);

    // A second Open before Continue replaces the item.
    static void Open(const sr::Ref<StoreItem>& item);
    // Closes the front screen; a pending item then shows as a reward notice.
    void Continue();

private:
    SR_METHOD(Continue);
};

// The screen that tells the reward of the next mission level: its label
// shows the amount of the level's reward item, then the screen opens.
class NextRewardScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NextRewardScreen, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, rewardLabel);
    // The last one that woke.
    SR_STATIC_FIELD(sr::Ref<NextRewardScreen>, instance);

    // Nothing without an instance, its label, a mission manager or a known
    // reward item.
    void ShowNextReward();
    void Awake() { instance = sr::Ref<NextRewardScreen>(this); }
    void OnDestroy() {
        if (instance.get() == this) instance = nullptr;
    }

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(ShowNextReward);
};

class PlainScreenOpener : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PlainScreenOpener, OrvanEngine::ScriptBehaviour);

public:
    bool OpenPlainScreen();

private:
    SR_METHOD(OpenPlainScreen);
};

// The link card's screen and its two answers. Its trigger asks "LinkDue"
// (the card may be offered) and "OpenCardScreen".
class LinkCardButtons : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LinkCardButtons, OrvanEngine::ScriptBehaviour);

public:
    bool OpenCardScreen();
    void FollowCardLink();
    void DeclineCard();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OpenCardScreen);
    SR_METHOD(FollowCardLink);
    SR_METHOD(DeclineCard);
    void Start();
    void OnDestroy();
};

class DeviceIdScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DeviceIdScreen, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, deviceIdLabel);

    void OpenDeviceIdScreen();
    void ShowDeviceId();
    // Puts the device's id on the system pasteboard.
    void CopyDeviceId();
    // The screen shows the id each time it opens.
    void OnEnable() { ShowDeviceId(); }

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OpenDeviceIdScreen);
    SR_METHOD(ShowDeviceId);
    SR_METHOD(CopyDeviceId);
};

}  // namespace Game
