#pragma once
// The asset bundles of the two boss variants, in their least form: one
// settings record with the two names; the bundle downloads fill the cache
// under these names.
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class BundleSettings : public System::Object {
    SR_CLASS(BundleSettings, System::Object);

public:
    SR_FIELD(sr::Ref<System::String>, bossVariant0Bundle);
    SR_FIELD(sr::Ref<System::String>, bossVariant1Bundle);
    SR_STATIC_FIELD(sr::Ref<BundleSettings>, Instance);

    BundleSettings() : bossVariant0Bundle(sr::Str("boss_variant0")), bossVariant1Bundle(sr::Str("boss_variant1")) {}

    // Made at first use.
    static sr::Ref<BundleSettings> get_Instance() {
        if (Instance == nullptr) Instance = sr::New<BundleSettings>();
        return Instance;
    }
    // The bundle of the boss variant; null for any other value.
    sr::Ref<System::String> BossBundleName(int32_t variant) const {
        return variant == 0 ? bossVariant0Bundle : variant == 1 ? bossVariant1Bundle : nullptr;
    }
};

}  // namespace Game
