#pragma once
// Messages that carry their texts in every language at once, as entries
// "<language>=<text>": the rule that picks the current language's entry,
// and the promotion message whose entries stand in its trigger's
// configuration section.
#include <string_view>

#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/GameObject.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PopupTrigger;
class StoreItem;

// A decoration chosen by a key: of the object's children, only the one
// named like the key is shown (none for a key that names none).
class KeyedDecoration : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(KeyedDecoration, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, key);

    void set_Key(const sr::Ref<System::String>& value);
};

// Shows a store item's picture on the texture widget beside it.
class ItemPreview : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ItemPreview, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, item);

    void set_Item(const sr::Ref<StoreItem>& value);
};

// A message the game hands out with its texts in every language and a
// gift: a store item shown with it, or an amount of coins or gems.
class GiftMessage : public System::Object {
    SR_CLASS(GiftMessage, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using TextArray = sr::Array<StringRef>;
    SR_FIELD(StringRef, giftItemId);
    SR_FIELD(sr::Ref<TextArray>, titleEntries);
    SR_FIELD(sr::Ref<TextArray>, textEntries);
    SR_FIELD(sr::Ref<TextArray>, buttonEntries);
    SR_FIELD(bool, showAlternateButtons) = false;
    SR_FIELD(sr::Ref<OrvanEngine::Object>, picture);
    SR_FIELD(StringRef, decorationName);
    SR_FIELD(int32_t, firstCurrencyAmount) = 0;
    SR_FIELD(int32_t, secondCurrencyAmount) = 0;
};

class GiftMessageScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GiftMessageScreen, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using TextArray = sr::Array<StringRef>;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, claimGroup);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, alternateGroup);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, claimCaption);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, textLabel);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, giftImage);
    SR_FIELD(sr::Ref<KeyedDecoration>, decorationTarget);
    // The decoration keys of the item categories 0, 1, 2, 3, 5 and 6.
    SR_FIELD(sr::Ref<TextArray>, categoryKeys);
    SR_STATIC_FIELD(sr::Ref<GiftMessage>, current);

    // The entry of the current language; else the English one (the game's
    // US English before the system's English); else the empty text.
    static StringRef PickLocalizedEntry(const sr::Ref<TextArray>& entries);
    // Opens the screen for a message with a gift item or a picture, outside
    // the tutorial and while no other screen is open.
    static bool TryShow(const sr::Ref<GiftMessage>& message);
    void Refresh();
    // The decoration named by the text value of the panel on the object
    // "Decoration_<suffix>"; nothing changes without one.
    void ShowDecoration(const StringRef& suffix);
    // Gives the message's coins, else its gems; the gift item is only shown.
    void Claim();
    void Close();

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(Claim);
    SR_METHOD(Close);
    void OnEnable() { Refresh(); }
    // The category's decoration key on the decoration, and the item on the
    // preview of the panel registered under that key.
    void ShowItemPreview(const sr::Ref<StoreItem>& item);
};

// The game's message scheduler: the message the configuration's section
// describes (its id, texts, gift item and amounts), handed to the gift
// message screen by its trigger once per id; the id of the last message
// shown is saved.
class GiftMessageScheduler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GiftMessageScheduler, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    SR_NONSERIALIZED_FIELD(sr::Ref<GiftMessage>, message);
    SR_NONSERIALIZED_FIELD(StringRef, messageId);

    // A message with an id other than the last one shown.
    bool IsDue() const;
    // The trigger's show: counted (its id saved) only when the screen opens.
    bool Show();
    void OnConfigLoaded();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    void Start();
    void OnDestroy();
};

class PromoMessage : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PromoMessage, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using TextArray = GiftMessageScreen::TextArray;
    SR_FIELD(sr::Ref<PopupTrigger>, source);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, textLabel);
    SR_FIELD(sr::Ref<Panelkit::UIScrollView>, scrollView);
    SR_NONSERIALIZED_FIELD(StringRef, configSection);
    SR_NONSERIALIZED_FIELD(sr::Ref<TextArray>, titleEntries);
    SR_NONSERIALIZED_FIELD(sr::Ref<TextArray>, textEntries);
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;

    // Loaded, more than one title entry and as many texts as titles.
    bool get_IsReady() const;
    // The trigger's show: the texts in their labels and the screen open.
    bool TryShow();
    void OnConfigLoaded();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    void Start();
    void OnDestroy();
    sr::Coro ResetScrollLater();
};

// A link the configuration may switch on, rewarded with an amount of an
// item once the player comes back from it; its state per promotion (none,
// visited, rewarded) is saved. Only https links to the listed hosts open.
class PromoReward : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PromoReward, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using HostArray = sr::Array<StringRef>;
    SR_FIELD(bool, enabled) = false;
    SR_FIELD(StringRef, promoId);
    SR_FIELD(StringRef, url);
    SR_FIELD(int32_t, rewardAmount) = 10;
    SR_FIELD(StringRef, configSection);
    SR_FIELD(StringRef, promoIdKey);
    SR_FIELD(StringRef, urlKey);
    SR_FIELD(StringRef, enabledKey);
    SR_FIELD(StringRef, rewardKey);
    SR_FIELD(StringRef, saveKeyPrefix);
    SR_FIELD(sr::Ref<HostArray>, allowedHosts);
    SR_NONSERIALIZED_FIELD(StringRef, state);
    SR_STATIC_FIELD(sr::Ref<PromoReward>, instance);

    void Construct() override;
    // The trigger's check: on and neither visited nor rewarded; a visit
    // not yet rewarded is rewarded now.
    bool ShouldShow();
    // The trigger's show: the promotion's screen.
    static bool Show();
    // The link button: the visit is saved, then the link opens.
    void Visit();
    void GrantIfVisited();
    void OnConfigLoaded();
    StringRef SaveKey() const;
    // The prefix and the configured part, percent-encoded.
    static StringRef LinkOf(const StringRef& configured);
    // An https address whose host is one of the hosts.
    static bool IsAllowed(const StringRef& address, const sr::Ref<HostArray>& hosts);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(Visit);
    void Start();
    void OnDestroy();
    void OnApplicationPause(bool paused);
    void SaveState();
    // A step of the promotion reported to analytics, keyed by its id.
    void Report(std::string_view action) const;
};

}  // namespace Game
