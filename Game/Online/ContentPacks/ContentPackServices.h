#pragma once
// What the content packs ask of the store and the analytics, each in the
// least form the packs need until its owner builds it: the platform prices
// of real-money items (none) and the pack analytics event. The pop-up queue
// and the record texts are the menus' own headers, included here for the
// packs' callers; the game clock and the content download pop-up are their
// own headers'.
#include <cstdint>
#include <functional>

#include "Game/Framework/Singleton.h"
#include "Game/Online/Downloads/DownloadPopups.h"
#include "Game/Popups/PopupQueue.h"
#include "Game/Popups/RecordText.h"
#include "Game/Daily/GameClock.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Queue.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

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
