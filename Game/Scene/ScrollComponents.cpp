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

}  // namespace Game
