#pragma once
// What the content packs ask of the menus, the store and the analytics,
// each in the least form the packs need until its owner builds it: the
// pop-up queue (one screen that shows a pack's title, progress, offer and
// artwork, one pop-up at a time) and the record texts (the pack's own
// text, else the string table), the platform prices of real-money items
// (none), and the pack analytics event. Each class keeps the name and the
// calls its owner will give it. The game clock and the content download
// pop-up are their own headers'.
#include <cstdint>
#include <functional>

#include "Game/Framework/Singleton.h"
#include "Game/Menus/DownloadPopups.h"
#include "Game/Store/Daily/GameClock.h"
#include "Game/Store/Store.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Queue.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class PlayerRecord;
class PackPanel;
class OfferPriceButton;

// The text slots of a record's own texts; their names end the texts' keys.
SR_ENUM_CLASS(RecordTextSlot, int32_t, "", Title = 0, StartedBody = 1, ProgressBody = 2, CompletedBody = 3,
              ActivatedBody = 4, EventTierBody = 5, TierBody = 6, TierDetail = 7, RewardsBody = 8,
              RewardsDetail = 9, PanelTitle = 10, FixedTimer = 11, PanelCountdown = 12);

// A record's own texts: its Text, in the configuration format, one section
// per language (the first section when the language has none), keyed by
// BuildKey. A slot the record lacks falls back to the string table through
// the label's LocalizedLabel: the record's key, then the default record's.
class RecordText : public System::Object {
    SR_CLASS(RecordText, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using ArgumentArray = sr::Ref<sr::Array<sr::Ref<System::Object>>>;

    // The id upper-cased (DefaultRecordId when empty), the separator, the slot's name.
    static StringRef BuildKey(const StringRef& id, RecordTextSlot slot);
    static StringRef GetText(const PlayerRecord* record, const StringRef& key);
    static bool HasText(const PlayerRecord* record, RecordTextSlot slot);
    static void SetLabel(const PlayerRecord* record, const sr::Ref<Panelkit::UILabel>& label, RecordTextSlot slot,
                         const ArgumentArray& arguments = nullptr);
};

// A pop-up request: its kind and the record it is about.
class PopupRequest : public System::Object {
    SR_CLASS(PopupRequest, System::Object);

public:
    PopupRequest() = default;
    PopupRequest(int32_t kind, sr::Ref<PlayerRecord> record) : kind(kind), record(std::move(record)) {}
    bool Same(const PopupRequest& other) const { return kind == other.kind && record.get() == other.record.get(); }
    SR_NONSERIALIZED_FIELD(int32_t, kind) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerRecord>, record);
};

// The record pop-ups: one request on show on the screen PopupScreen, the
// others waiting in order; a request equal to the one on show or to one
// waiting is dropped. The component on the screen shows the request's
// record: the title (slot 0) and the kind's body text, the pack panel and
// the offer's price.
class PopupQueue : public Singleton<PopupQueue> {
    SR_CLASS(PopupQueue, Singleton<PopupQueue>);

public:
    using RequestQueue = System::Collections::Generic::Queue<sr::Ref<PopupRequest>>;
    using ShownList = System::Collections::Generic::List<sr::Ref<System::String>>;

    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, bodyLabel);
    SR_FIELD(sr::Ref<PackPanel>, packPanel);
    SR_FIELD(sr::Ref<OfferPriceButton>, priceButton);

    static void Show(int32_t kind, const sr::Ref<PlayerRecord>& record);
    static bool get_IsShowing() { return isShowing; }
    static void set_IsShowing(bool value) { isShowing = value; }
    // The progress check after each token: the reward steps' notices are
    // the queue's own (none yet).
    void LoadEventTier() {}
    // The pack's run after a ticket was bought: the queue's own (none yet).
    static void Continue() {}
    // Fills the screen from the request on show.
    void Refresh();
    void OnPopupShown() { isShowing = true; }
    void OnPopupClosed();

    SR_STATIC_FIELD(sr::Ref<PopupRequest>, current);
    SR_STATIC_FIELD(sr::Ref<RequestQueue>, pending);  // made at first use
    SR_STATIC_FIELD(bool, isShowing) = false;
    // "kind id" of each request put on show, for the run's report.
    SR_STATIC_FIELD(sr::Ref<ShownList>, shown);

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnScreenShow);
    SR_METHOD(OnScreenHide);
    SR_METHOD(OnPopupShown);
    SR_METHOD(OnPopupClosed);
    void OnEnable() { Refresh(); }
    void OnScreenShow() { OnPopupShown(); }
    void OnScreenHide() { OnPopupClosed(); }
    static void ShowNow(const sr::Ref<PopupRequest>& request);
    static void ShowNext();
    static RequestQueue& Pending();
};

// The platform store's price texts of real-money items (the store sells
// none, so the table is empty until it does).
class PlatformPrices : public System::Object {
    SR_CLASS(PlatformPrices, System::Object);

public:
    using PriceTable = System::Collections::Generic::Dictionary<sr::Ref<System::String>, sr::Ref<System::String>>;
    static sr::Ref<System::String> GetPriceText(const sr::Ref<StoreItem>& item);
    SR_STATIC_FIELD(sr::Ref<PriceTable>, prices);
};

// The analytics event of a pack: the category is its name; the action, the
// label and the current pack's id and key are its parameters.
class PackAnalytics : public System::Object {
    SR_CLASS(PackAnalytics, System::Object);

public:
    static void LogPackEvent(std::string_view category, std::string_view action, std::string_view label);
};

}  // namespace Game
