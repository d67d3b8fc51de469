#include "Game/Scene/ScrollComponents.h"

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

void LocalScrollX::Start() { baseX = get_transform()->get_localPosition().x; }

void LocalScrollX::Update() {
    offset += speed * OrvanEngine::Time::get_unscaledDeltaTime();
    if ((speed < 0 && offset < wrapLength) || (speed >= 0 && offset > wrapLength)) offset -= wrapLength;
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    const Vector3 at = transform->get_localPosition();
    transform->set_localPosition(Vector3(baseX + offset, at.y, at.z));
}

void LocalScrollX::OnDisable() {
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    const Vector3 at = transform->get_localPosition();
    transform->set_localPosition(Vector3(baseX, at.y, at.z));
}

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

void ScrollingPlane::Awake() {
    mesh = get_gameObject()->GetComponent<OrvanEngine::MeshFilter>()->get_mesh();
    material = get_renderer()->get_material();
    const Vector3 size = mesh->get_bounds().get_size();
    const Vector3 scale = get_transform()->get_localScale();
    sizeX = size.x * scale.x;
    sizeZ = size.z * scale.z;
}

void ScrollingPlane::Start() {
    const int32_t count = mesh->get_vertices()->Length();
    auto colors = sr::Array<OrvanEngine::Color>::New(count);
    for (int32_t i = 0; i < count; ++i) {
        const float red = OrvanEngine::Random::Range(0.0f, 1.0f);
        (*colors)[i] = OrvanEngine::Color(red, OrvanEngine::Random::Range(0.0f, 1.0f), 0.0f, 0.0f);
    }
    mesh->set_colors(colors);
}

void ScrollingPlane::Update() {
    material->SetColor(sr::Str(OffsetProperty),
                       OrvanEngine::Color(offsetColor.x, offsetColor.y, offsetColor.z, offsetColor.w));
}

void ScrollingPlane::Move(float dx, float dy, float, float x, float y) {
    offsetColor.x = std::fmod(offsetColor.x - dx / sizeX, 1.0f);
    offsetColor.y = std::fmod(offsetColor.y - dy / sizeZ, 1.0f);
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    transform->set_position(Vector3(x, y, transform->get_position().z));
}

}  // namespace Game
