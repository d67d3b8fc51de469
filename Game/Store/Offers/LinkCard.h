#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Game/Framework/Singleton.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PromoSchedule;

class LinkCard : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LinkCard, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_NONSERIALIZED_FIELD(bool, disabled) = true;
    SR_NONSERIALIZED_FIELD(int32_t, visits) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, url);
    SR_NONSERIALIZED_FIELD(bool, flagA) = false;
    SR_NONSERIALIZED_FIELD(bool, promptEnabled) = false;
    // Whether the configuration switches the link's promo card on (the
    // card of the promo chooser's link schedule record).
    SR_NONSERIALIZED_FIELD(bool, promoCardEnabled) = false;

    SR_STATIC_FIELD(sr::Ref<LinkCard>, instance);
    // The device's reachability (the tests stand in for it).
    static inline std::function<bool()> internetReachable = [] { return NetworkStatus::IsInternetReachable(); };

    void Construct() override;

    static sr::Ref<LinkCard> get_Instance() { return instance; }
    static void set_Instance(const sr::Ref<LinkCard>& value) { instance = value; }
    static int32_t GetVisits() { return instance->visits; }
    static void SetVisits(int32_t value) { instance->visits = value; }
    // The link may be offered: the configuration's prompt switch is on, the
    // internet is reachable and the link is on.
    static bool CanShow();
    // The link schedule record whose card it switched, or null.
    static sr::Ref<PromoSchedule> SetPromoCardEnabled(bool enabled);

    void OpenLink(int32_t context);
    void ReportDeclined(int32_t context);
    // An empty id, the marker or an address that is not allowed switches the
    // link off; the address is built either way.
    void SetLinkId(const StringRef& id);
    void ApplyConfig();
    void ApplyPromoCard();
    bool get_FlagA() const { return flagA; }

    void OnSaveRequested();
    void OnConfigLoaded() { ApplyConfig(); }
    void LoadState(const sr::Ref<SaveDataSection>& root);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void Start();
    void OnDestroy();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
};

}  // namespace Game
