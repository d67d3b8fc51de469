#include "Game/Scene/WorldTextureScroller.h"

#include <cmath>

#include "Game/Track/RunObjectRegistry.h"
#include "Game/Tween/TweenTableReads.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

void WorldTextureScroller::Start() {
    RunObjectRegistry::Register(get_gameObject());
    offsetA = Vector2(0.0f, 0.0f);
    offsetB = Vector2(0.0f, 0.0f);
    const auto filter = TweenTable::Cast<OrvanEngine::MeshFilter>(target->GetComponent(sr::Str(MeshFilterType)));
    const float meshWidth = filter->get_mesh()->get_bounds().get_size().x;
    const float textureScale = target->get_renderer()->get_material()->GetTextureScale(sr::Str(FirstLayer)).x;
    repeatWidth = meshWidth * target->get_transform()->get_localScale().x / textureScale;
}

Vector2 WorldTextureScroller::TextureOffset(Vector2 scroll, Vector3 position, float repeatWidth) {
    return Vector2(std::fmod(scroll.x - position.x / repeatWidth, 1.0f),
                   std::fmod(scroll.y - position.z / repeatWidth, 1.0f));
}

Vector2 WorldTextureScroller::Scrolled(Vector2& layerOffset, Vector2 layerSpeed) {
    layerOffset = layerOffset + layerSpeed * OrvanEngine::Time::get_deltaTime();
    return TextureOffset(layerOffset, get_transform()->get_position(), repeatWidth);
}

void WorldTextureScroller::Update() {
    if (target == nullptr) return;
    const sr::Ref<OrvanEngine::Material> material = target->get_renderer()->get_material();
    material->SetTextureOffset(sr::Str(FirstLayer), Scrolled(offsetA, speedA));
    material->SetTextureOffset(sr::Str(SecondLayer), Scrolled(offsetB, speedB));
}

}  // namespace Game
