#include "Game/Track/SpawnableObject.h"

#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

void SpawnableObject::OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>&,
                                const sr::Ref<System::Object>&) {
    AddReleaseHandler(handler);
}

void SpawnableObject::Release() { GiveBack(); }

void SpawnableObject::GiveBack() {
    if (ReleaseRequested != nullptr) ReleaseRequested->Invoke(sr::Ref<SpawnableObject>(this));
}

void TemplateSpawnable::OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                                  const sr::Ref<System::Object>& source) {
    AddReleaseHandler(handler);
    OnPlaced(context, source);
}

bool TemplateSpawnable::MatchesPlacement(int32_t mask) const {
    for (int32_t i = 0; i < PlacementFlagCount; ++i)
        if (((mask >> i) & 1) != ((Placement >> i) & 1)) return false;
    return true;
}

bool TemplateSpawnable::HasAllPlacementFlags(int32_t mask) {
    for (PlacementFlags flag : *sr::EnumGetValues<PlacementFlags>())
        if ((mask & static_cast<int32_t>(flag)) == 0) return false;
    return true;
}

}  // namespace Game
