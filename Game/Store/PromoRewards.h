#pragma once
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/FieldAttributes.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace Game {

class StoreItem;

// The holder of a promotion that hands out reward links: the links the game
// ships, and the one currently offered, which the server's number picks so
// that a link that has become public can be retired by counting up. It also
// remembers, once, that the promotion's store item was granted (letter case
// aside): the claim is written and saved at once.
class PromoRewards : public Singleton<PromoRewards> {
    SR_CLASS(PromoRewards, Singleton<PromoRewards>);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = System::Collections::Generic::List<StringRef>;

    PromoRewards();

    SR_SERIALIZE_FIELD(StringRef, ClaimKey, sr::Attr<OrvanEngine::FieldHeadingAttribute>(sr::Str("Save Data")));
    SR_SERIALIZE_FIELD(StringRef, SeenKey);
    SR_SERIALIZE_FIELD(sr::Ref<TextList>, RewardUrls,
                       sr::Attr<OrvanEngine::FieldHeadingAttribute>(sr::Str("Reward URLs")),
                       sr::Attr<OrvanEngine::FieldHintAttribute>(
                           sr::Str("Enter as many URLs as provided by the hosting service here.")));
    SR_PRIVATE_FIELD(StringRef, CurrentUrl);

public:
    // A link is on offer.
    bool IsActive() const { return !System::String::IsNullOrEmpty(CurrentUrl); }
    // The link the server's number picks: its remainder over the links'
    // count, so the numbers go round the list. A negative number or no
    // link leaves none on offer (the empty text).
    StringRef ChooseUrl(int32_t number);
    bool AfterClaim() const { return false; }
    StringRef get_CurrentUrl() const { return CurrentUrl; }
    void set_RewardUrls(const sr::Ref<TextList>& urls) { RewardUrls = urls; }
    StringRef get_SeenKey() const { return SeenKey; }
    // Sets shown and answers false, with or without an instance.
    static bool TryGetOffer(bool& shown) {
        shown = true;
        return false;
    }
    static bool HasOffer() {
        bool shown = false;
        return TryGetOffer(shown);
    }
    // The promotion's item granted: the claim, then what follows it.
    void OnItemGranted(const sr::Ref<StoreItem>& item);
    // Writes 1 under the claim key and saves at once, unless a claim is there.
    void MarkClaimed();
    // The hero's notice after each respawn or recovery: the pending flag
    // set and the delay kept; nothing without an instance.
    static void Notify(float seconds);
    SR_NONSERIALIZED_FIELD(bool, pending) = false;
    SR_NONSERIALIZED_FIELD(float, pendingDelay) = 0;

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnItemAwarded);
    void Awake() override;
    void OnDestroy();
    // ItemAwarded has no argument: the item is the one the purchase flow
    // has just granted.
    void OnItemAwarded();
};

// Beside a panel: a click goes to the panel's own button while the panel
// shows, to the other button while it is hidden. Reached by name only.
class PanelClickRouter : public Singleton<PanelClickRouter> {
    SR_CLASS(PanelClickRouter, Singleton<PanelClickRouter>);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

    SR_FIELD(sr::Ref<OrvanEngine::Component>, Panel);
    SR_FIELD(GameObjectRef, OtherButton);
    SR_FIELD(GameObjectRef, PanelButton);
    SR_NONSERIALIZED_FIELD(GameObjectRef, PanelObject);
    SR_NONSERIALIZED_FIELD(bool, PanelReady) = false;

    // The instance's panel object is active in the hierarchy; without an
    // instance (or its panel object) a null-reference error.
    static bool IsPanelVisible();
    SR_METHOD(ClickWhileVisible);
    SR_METHOD(ClickWhileHidden);
    void ClickWhileVisible();
    void ClickWhileHidden();

protected:
    SR_METHOD(Awake);
    void Awake() override;
};

}  // namespace Game
