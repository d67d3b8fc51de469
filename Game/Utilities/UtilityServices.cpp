#include "Game/Utilities/UtilityServices.h"

#include "Game/Online/AgeGate/AgeGate.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreServices.h"

namespace Game {

DeviceNatives::StringRef DeviceNatives::getVendorIdentifier() {
    if (!vendorIdentifierKnown) return nullptr;
    return vendorIdentifier.get() != nullptr ? vendorIdentifier : sr::Str(kFixedVendorIdentifier);
}

int32_t DeviceNatives::openUrlIfPossible(const StringRef& url) {
    if (url.get() == nullptr) return 0;
    if (openedUrls.get() == nullptr) openedUrls = UrlList::New();
    openedUrls->Add(url);
    const auto web = [&](const char* scheme) { return url->StartsWith(sr::Str(scheme), System::StringComparison::OrdinalIgnoreCase); };
    return web("https://") || web("http://") ? 1 : 0;
}

bool ReportConsent::Allowed() {
    return AgeGate::get_IsAnswered() && FeatureRestrictions::instance != nullptr &&
           !FeatureRestrictions::instance->restrictionsEnabled;
}

}  // namespace Game
