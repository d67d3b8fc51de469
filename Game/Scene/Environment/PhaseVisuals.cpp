#include "Game/Scene/Environment/PhaseVisualSupport.h"
#include "Game/Scene/Environment/PhaseVisuals.h"
#include "Game/Scene/Environment/PhaseEnvironmentMaterials.h"

#include <string>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Scene/LightingController.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;

using PhaseVisualSupport::AuthoringError;
using PhaseVisualSupport::HeroGenerator;

float PhaseFadeAt(float remaining, float duration) { return 1.0f - Mathf::Clamp01(remaining / duration); }

sr::Ref<TrackTheme> PhaseSection(int32_t sectionOverride, std::string_view who) {
    int32_t index = sectionOverride;
    if (index == -1) {
        const sr::Ref<TrackGenerator> generator = HeroGenerator();
        if (generator == nullptr) return nullptr;  // no section to read: the caller stops there
        index = generator->get_ActiveTheme();
        if (index < 0) return nullptr;  // the generator has no section yet
    }
    const sr::Ref<TrackTheme> section = TrackDatabase::GetSection(index);
    if (section == nullptr) AuthoringError(who, "no track section " + std::to_string(index));
    return section;
}

// The generated materials.

sr::Ref<GeneratedMaterialProvider::MaterialList> GeneratedMaterialProvider::GetMaterials() const {
    auto list = MaterialList::New();
    if (materials.get() != nullptr)
        for (const sr::Ref<OrvanEngine::Material>& material : *materials)
            if (material != nullptr) list->Add(material);
    return list;
}

void GeneratedMaterialProvider::Start() {
    PhaseEnvironmentMaterials::generatedMaterialsReady = true;
    EventBus::Send<Events::GeneratedMaterialsReady>();
}

// The backdrop.

// The texture blend.

// The environment materials.

sr::Ref<PhaseMaterialValues> PhaseMaterialValues::Copy() const {
    auto copy = sr::New<PhaseMaterialValues>();
    copy->a = a;
    copy->b = b;
    copy->c = c;
    copy->texture = texture;
    copy->colour = colour;
    return copy;
}

}  // namespace Game
