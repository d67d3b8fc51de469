#include "Game/Texts/LocalizedClipSet.h"

#include "Game/Texts/LanguageInfo.h"
#include "ScriptAPI/Resources.h"

namespace Game {

sr::Ref<System::String> LocalizedClipSet::PathFor(const StringRef& variantFolder) const {
    const std::string folder = variantFolder != nullptr ? variantFolder->ToUtf8() : std::string();
    return sr::Str(folder + "/" + LanguageInfo::GetShortLanguageCode()->ToUtf8() + "/" + clipName->ToUtf8());
}

sr::Ref<OrvanEngine::AudioClip> LocalizedClipSet::GetClip(const sr::Ref<LocalizedClipSet>& set,
                                                         const StringRef& variantFolder,
                                                         const sr::Ref<OrvanEngine::AssetBundle>& bundle) {
    if (set == nullptr || set->clipName == nullptr || set->clipName->Length() == 0) return nullptr;
    if (set->lookedUp) return set->clip;
    set->lookedUp = true;
    const StringRef path = set->PathFor(variantFolder);
    const sr::Ref<System::Type> type = sr::GetSystemType<OrvanEngine::AudioClip>();
    const sr::Ref<OrvanEngine::Object> found =
        bundle != nullptr ? bundle->Load(path, type) : OrvanEngine::Resources::Load(path, type);
    set->clip = sr::Ref<OrvanEngine::AudioClip>(dynamic_cast<OrvanEngine::AudioClip*>(found.get()));
    return set->clip;
}

}  // namespace Game
