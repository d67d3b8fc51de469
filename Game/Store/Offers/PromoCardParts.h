#pragma once
#include <string>
#include <string_view>

#include "Game/Store/Offers/LinkCard.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

// What the promotion cards, their schedule, chooser and panel share: their
// texts, the network check and the look-up of the store items a card names.
namespace Game::PromoCardParts {

using StringRef = sr::Ref<System::String>;

inline StringRef Str(std::string_view text) { return sr::Str(text); }
inline std::string Utf8(const StringRef& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }
inline bool IsOnline() { return LinkCard::internetReachable(); }

// The store's item of the id; null for an empty id or one the store lacks.
inline sr::Ref<StoreItem> FindItem(const StringRef& id) {
    if (System::String::IsNullOrEmpty(id)) return nullptr;
    return Store::GetItem(id);
}

// A hidden item is not offered now.
inline bool IsAvailable(const sr::Ref<StoreItem>& item) { return !item->Has(StoreItemFlags::Hidden); }

}  // namespace Game::PromoCardParts
