#include "Game/Scene/ScrollingPlane.h"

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
