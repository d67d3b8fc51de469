#include "Game/Scene/SceneryRunReport.h"

#include <cmath>
#include <string>

#include "Game/Scene/CombineChildren.h"
#include "Game/Scene/MotionComponents.h"
#include "Game/Scene/ReflectiveWater.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::RunSummary;

void SceneryRunReport::LateUpdate() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    if (posts != nullptr) {
        std::string merged;
        int32_t sourcesOn = 0;
        for (const auto& filter : *posts->GetComponentsInChildren<OrvanEngine::MeshFilter>()) {
            const sr::Ref<OrvanEngine::Renderer> renderer = filter->get_renderer();
            const sr::Ref<OrvanEngine::Mesh> mesh = filter->get_sharedMesh();
            if (renderer == nullptr || !renderer->get_enabled() || mesh == nullptr) continue;
            if (mesh->get_name()->ToUtf8() == MeshCombiner::CombinedMeshName) {
                merged += (merged.empty() ? "" : " ") + filter->get_gameObject()->get_name()->ToUtf8() + ":" +
                          std::to_string(mesh->get_vertexCount());
                continue;
            }
            ++sourcesOn;
        }
        RunSummary::Set(sr::Str("scenery combined"), sr::Str(merged + " sources on " + std::to_string(sourcesOn)));
    }
    if (fan != nullptr)
        RunSummary::Set(sr::Str("scenery fan"), std::round(fan->get_transform()->get_eulerAngles().z));
    if (sign != nullptr) {
        const sr::Ref<TextureScroller> scroller = sign->GetComponent<TextureScroller>();
        if (scroller != nullptr) RunSummary::Set(sr::Str("scenery sign"), std::round(scroller->offset.x * 100));
    }
    if (banner != nullptr) RunSummary::Set(sr::Str("scenery banner"), sr::Str(banner->get_activeSelf() ? "up" : "down"));
    if (water != nullptr) {
        if (const sr::Ref<ReflectiveWater> pool = water->GetComponent<ReflectiveWater>(); pool != nullptr) {
            const int32_t cameras = pool->ReflectionCameras.get() != nullptr ? pool->ReflectionCameras->Count() : 0;
            RunSummary::Set(sr::Str("scenery water"), sr::Str("mode " + std::to_string(pool->GetWaterMode()) + " for " +
                                                              std::to_string(cameras) + (cameras == 1 ? " camera" : " cameras")));
        }
    }
}

}  // namespace Game
