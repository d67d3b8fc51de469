#pragma once
// A voice line in every language and variant, in its least form: the clip
// named "<variant folder>/<language code>/<clipName>", taken from the
// variant's asset bundle when one is given, else from the resources, and
// kept after the first look-up. A set whose clip is nowhere stays silent.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/AudioSource.h"  // AudioClip

namespace Game {

class LocalizedClipSet : public System::Object {
    SR_CLASS(LocalizedClipSet, System::Object);
    SR_SERIALIZABLE();

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(StringRef, clipName);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AudioClip>, clip);
    SR_NONSERIALIZED_FIELD(bool, lookedUp) = false;

    // The set's clip for the current language and the variant folder; null
    // without a set, a name or a clip of that path.
    static sr::Ref<OrvanEngine::AudioClip> GetClip(const sr::Ref<LocalizedClipSet>& set, const StringRef& variantFolder,
                                                   const sr::Ref<OrvanEngine::AssetBundle>& bundle = nullptr);
    // Where the clip is looked for.
    StringRef PathFor(const StringRef& variantFolder) const;
};

}  // namespace Game
