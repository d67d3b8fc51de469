#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptableObject.h"

namespace Game {

// One entry of a distribution settings list.
class DistributionEntry : public System::Object {
    SR_CLASS(DistributionEntry, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, text) = sr::Str("");
};

// How this build is distributed: the store it is sold through and its
// addresses, the platforms and markets it is made for, its build number and
// release time. Enabled, the asset copies its values into the class's
// statics, which the rest of the game reads (an unset list becomes one
// empty text). Before any asset was enabled the texts are empty and the
// lists hold their defaults.
class DistributionSettings : public OrvanEngine::ScriptableObject {
    SR_CLASS(DistributionSettings, OrvanEngine::ScriptableObject);

public:
    using StringRef = sr::Ref<System::String>;
    using Entries = sr::Ref<sr::Array<sr::Ref<DistributionEntry>>>;
    using Texts = sr::Ref<sr::Array<StringRef>>;

    SR_FIELD(StringRef, storeName) = sr::Str("");
    SR_FIELD(StringRef, storeAddress) = sr::Str("");
    SR_FIELD(StringRef, supportAddress) = sr::Str("");
    SR_FIELD(StringRef, channel) = sr::Str("");
    SR_FIELD(Entries, platforms) = NewEntries();
    SR_FIELD(Entries, markets) = NewEntries();
    SR_FIELD(int64_t, buildNumber) = 0;
    SR_FIELD(int64_t, releaseTime) = 0;

    SR_STATIC_FIELD(StringRef, StoreName);
    SR_STATIC_FIELD(StringRef, StoreAddress);
    SR_STATIC_FIELD(StringRef, SupportAddress);
    SR_STATIC_FIELD(StringRef, Channel);
    SR_STATIC_FIELD(Texts, Platforms);  // null: the defaults
    SR_STATIC_FIELD(Texts, Markets);
    SR_STATIC_FIELD(int64_t, BuildNumber) = 0;
    SR_STATIC_FIELD(int64_t, ReleaseTime) = 0;

    static StringRef get_StoreName() { return StoreName != nullptr ? StoreName : sr::Str(""); }
    static StringRef get_StoreAddress() { return StoreAddress != nullptr ? StoreAddress : sr::Str(""); }
    static StringRef get_SupportAddress() { return SupportAddress != nullptr ? SupportAddress : sr::Str(""); }
    static StringRef get_Channel() { return Channel != nullptr ? Channel : sr::Str(""); }
    // "ios", "android", "windows" until an asset gives others.
    static Texts get_Platforms();
    // "global", "eu" until an asset gives others.
    static Texts get_Markets();

    // The engine's call when the asset is enabled.
    SR_METHOD(OnEnable);
    void OnEnable();

private:
    static Entries NewEntries();
    static Texts TextsOf(const Entries& entries);
};

}  // namespace Game
