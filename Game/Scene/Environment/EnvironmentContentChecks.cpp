#include "Game/Scene/Environment/EnvironmentContentChecks.h"

#include <algorithm>
#include <string>

#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Scene/Environment/PhaseTextureBlend.h"
#include "Game/Scene/Environment/PhaseBackdropController.h"
#include "Game/Track/TrackDatabase.h"

namespace Game {

namespace {

template<class A>
int32_t LengthOf(const A& array) {
    return array.get() != nullptr ? array->Length() : 0;
}

}  // namespace

void CheckPhaseVisualIndices(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    const BuiltObjectView* database = nullptr;
    for (const BuiltObjectView& built : objects)
        if (dynamic_cast<TrackDatabase*>(built.object.get()) != nullptr) database = &built;
    for (const BuiltObjectView& built : objects) {
        const auto fault = [&](const std::string& message) {
            faults.push_back(DataBuildFault{built.file, built.name, built.line, message});
        };
        if (auto* backdrops = dynamic_cast<PhaseBackdropController*>(built.object.get())) {
            if (LengthOf(backdrops->phaseTints) < EnvironmentPhaseManager::kPhaseCount)
                fault("a PhaseBackdropController holds " + std::to_string(LengthOf(backdrops->phaseTints)) +
                      " phase tints, fewer than the 4 phases");
            // Without authored names the controller looks for its two default backdrops.
            const int32_t names = LengthOf(backdrops->backdropNames) > 0 ? LengthOf(backdrops->backdropNames) : 2;
            if (database == nullptr) continue;
            const auto& themes = static_cast<TrackDatabase*>(database->object.get())->Themes;
            for (int32_t i = 0; themes != nullptr && i < themes->get_Count(); ++i)
                if ((*themes)[i]->backdropIndex < 0 || (*themes)[i]->backdropIndex >= names)
                    fault("track section " + std::to_string(i) + "'s backdrop index " +
                          std::to_string((*themes)[i]->backdropIndex) + " is beyond the " + std::to_string(names) + " backdrops");
        }
        if (auto* blend = dynamic_cast<PhaseTextureBlend*>(built.object.get())) {
            if (database == nullptr) continue;
            int32_t shortest = LengthOf(blend->phase0Textures);
            for (int32_t length : {LengthOf(blend->phase1Textures), LengthOf(blend->phase2Textures), LengthOf(blend->phase3Textures)})
                shortest = std::min(shortest, length);
            const auto& themes = static_cast<TrackDatabase*>(database->object.get())->Themes;
            for (int32_t i = 0; themes != nullptr && i < themes->get_Count(); ++i)
                if ((*themes)[i]->blendTextureIndex < 0 || (*themes)[i]->blendTextureIndex >= shortest)
                    fault("track section " + std::to_string(i) + "'s blend texture index " +
                          std::to_string((*themes)[i]->blendTextureIndex) + " is beyond a phase's " +
                          std::to_string(shortest) + " textures");
        }
    }
}

void AddEnvironmentContentChecks() { GetDataBuildHooks().AddCheck("phase visual indices", &CheckPhaseVisualIndices); }

}  // namespace Game
