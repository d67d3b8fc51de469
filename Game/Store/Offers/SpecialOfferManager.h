#pragma once
#include <cstdint>

#include "Game/Store/Offers/SpecialOffer.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreItem;

// The time of the player's last real-money purchase (none in this game:
// the store has no real-money items), which pauses the special offers.
class RealMoneyPurchases : public System::Object {
    SR_CLASS(RealMoneyPurchases, System::Object);

public:
    SR_STATIC_FIELD(System::DateTime, lastPurchaseTime) = System::DateTime::MinValue();
};

// Decides when the game interrupts the player with a special offer and
// which one: it downloads the offer list (URL-table entry 2) every half an
// hour until a download gives offers and once a day after that, never
// while a run is asked for or played; it paces the pop-ups (24 h after a
// real-money purchase, 24 h between new offers, an hour before the same
// offer again, at most its maxShows times) and picks at random among the
// available offers, never the same twice running when there are others.
// No offer shows while the player's feature restrictions are in force.
//
// Event-bus bindings: SettingsLoaded (settings 37-41), SaveRequested (its
// state into the save data); the save data's loaded section reaches
// OnSaveDataLoaded (RestoreState).
class SpecialOfferManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SpecialOfferManager, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using OfferList = System::Collections::Generic::List<sr::Ref<SpecialOffer>>;
    using ArtArray = sr::Array<sr::Ref<SpecialOfferArt>>;
    static constexpr int32_t kArtCount = 15;
    static constexpr int32_t kOfferListEntry = 2;

    SR_NONSERIALIZED_FIELD(bool, offersEnabled) = false;
    // Kept on; setting 38 only confirms it.
    SR_NONSERIALIZED_FIELD(bool, respectRestrictions) = true;
    SR_NONSERIALIZED_FIELD(int32_t, hoursAfterPurchase) = 24;
    SR_NONSERIALIZED_FIELD(int32_t, hoursBetweenOffers) = 24;
    SR_NONSERIALIZED_FIELD(int32_t, secondsBetweenRepeats) = 3600;
    SR_NONSERIALIZED_FIELD(bool, offersLoaded) = false;
    SR_NONSERIALIZED_FIELD(System::DateTime, lastDownload);
    SR_NONSERIALIZED_FIELD(sr::Ref<OfferList>, offers);
    SR_NONSERIALIZED_FIELD(System::DateTime, lastShown);
    SR_NONSERIALIZED_FIELD(StringRef, currentItemId);
    SR_NONSERIALIZED_FIELD(StringRef, currentKey);
    SR_NONSERIALIZED_FIELD(int32_t, showCount) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, shownList);
    SR_NONSERIALIZED_FIELD(sr::Ref<ArtArray>, artTable);
    SR_STATIC_FIELD(sr::Ref<SpecialOfferManager>, Instance);
    SR_STATIC_FIELD(bool, Suppressed) = false;
    SR_STATIC_FIELD(bool, Downloading) = false;
    // The art of the offer last handed to the offer screen.
    SR_STATIC_FIELD(sr::Ref<SpecialOfferArt>, shownArt);

    SpecialOfferManager();

    static bool ShouldShow() { return Instance != nullptr && Instance->ShouldShowNow(); }
    static void ShowOffer() { Instance->ShowCurrentOffer(); }
    static void SetSuppressed(bool value) { Suppressed = value; }
    static bool IsOfferAvailable(const sr::Ref<SpecialOffer>& offer);
    static void ReportOffer(const sr::Ref<SpecialOffer>& offer, const StringRef& context);

    bool ShouldShowNow();
    void ShowCurrentOffer();
    bool ChooseOffer();
    bool IsCurrentOfferValid() const;
    bool IsCurrentOfferPriced() const;
    void LoadOffers(const ConfigSection::Sections& sections);
    void AppendShown(const sr::Ref<SpecialOffer>& offer);
    void RestoreState(const sr::Ref<SaveDataSection>& section);
    sr::Coro DownloadRoutine();
    sr::Ref<SpecialOffer> CurrentOffer() const;

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSettingsLoaded);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void Update();
    void OnDestroy();
    void OnSettingsLoaded();
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { RestoreState(root); }
};

}  // namespace Game
