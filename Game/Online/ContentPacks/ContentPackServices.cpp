#include "Game/Online/ContentPacks/ContentPackServices.h"

#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/AnalyticsValues.h"

namespace Game {

using StringRef = sr::Ref<System::String>;

// --- Platform prices and the pack event.

StringRef PlatformPrices::GetPriceText(const sr::Ref<StoreItem>& item) {
    StringRef text;
    if (prices.get() != nullptr && item.get() != nullptr && item->id.get() != nullptr) prices->TryGetValue(item->id.get(), text);
    return text;
}

void PackAnalytics::LogPackEvent(std::string_view category, std::string_view action, std::string_view label) {
    auto values = sr::New<AnalyticsValues>();
    values->SetText(Names::PackEventAction, action);
    values->SetText(Names::PackEventLabel, label);
    if (const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
        manager != nullptr && manager->Current.get() != nullptr) {
        const auto text = [](const StringRef& value) { return value.get() != nullptr ? value->ToUtf8() : std::string(); };
        values->SetText(Names::PackEventPackId, text(manager->Current->Id));
        values->SetText(Names::PackEventPackKey, text(manager->Current->Key));
    }
    EventAnalyticsService::LogEvent(category, values);
}

}  // namespace Game
