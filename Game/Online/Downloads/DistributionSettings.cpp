#include "Game/Online/Downloads/DistributionSettings.h"

#include <initializer_list>
#include <string>

#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

DistributionSettings::Texts DistributionTexts(std::initializer_list<const char*> texts) {
    auto array = sr::Array<sr::Ref<System::String>>::New(int32_t(texts.size()));
    int32_t i = 0;
    for (const char* text : texts) (*array)[i++] = sr::Str(text);
    return array;
}

}  // namespace

DistributionSettings::Entries DistributionSettings::NewEntries() {
    auto entries = sr::Array<sr::Ref<DistributionEntry>>::New(1);
    (*entries)[0] = sr::New<DistributionEntry>();
    return entries;
}

DistributionSettings::Texts DistributionSettings::TextsOf(const Entries& entries) {
    if (entries.get() == nullptr) return DistributionTexts({""});
    auto texts = sr::Array<StringRef>::New(entries->Length());
    for (int32_t i = 0; i < entries->Length(); ++i) {
        const sr::Ref<DistributionEntry>& entry = (*entries)[i];
        (*texts)[i] = entry.get() != nullptr && entry->text.get() != nullptr ? entry->text : sr::Str("");
    }
    return texts;
}

DistributionSettings::Texts DistributionSettings::get_Platforms() {
    if (Platforms.get() == nullptr) Platforms = DistributionTexts({"ios", "android", "windows"});
    return Platforms;
}

DistributionSettings::Texts DistributionSettings::get_Markets() {
    if (Markets.get() == nullptr) Markets = DistributionTexts({"global", "eu"});
    return Markets;
}

void DistributionSettings::OnEnable() {
    StoreName = storeName != nullptr ? storeName : sr::Str("");
    StoreAddress = storeAddress != nullptr ? storeAddress : sr::Str("");
    SupportAddress = supportAddress != nullptr ? supportAddress : sr::Str("");
    Channel = channel != nullptr ? channel : sr::Str("");
    Platforms = TextsOf(platforms);
    Markets = TextsOf(markets);
    BuildNumber = buildNumber;
    ReleaseTime = releaseTime;
    // Only the counts: the texts are the deployment's.
    OrvanEngine::Debug::Log(sr::Str("Distribution settings enabled: " + std::to_string(Platforms->Length()) +
                                    " platform(s), " + std::to_string(Markets->Length()) + " market(s), build " +
                                    std::to_string(BuildNumber)));
}

}  // namespace Game
