#include "Game/Cameras/GlideBackCamera.h"

#include "Game/Hero/PlayerCharacter.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

using OrvanEngine::Transform;
using OrvanEngine::Vector3;

void GlideBackCamera::Setup(const sr::Ref<OrvanEngine::Component>& start, const sr::Ref<GameCamera>& back,
                            const sr::Ref<Transform>& target, float duration) {
    const sr::Ref<Transform> model = PlayerCharacter::get_ModelTransform();
    startOffset = start->get_transform()->get_position() - model->get_position();
    returnCamera = back;
    lookTarget = target;
    glideDuration = duration;
    glideElapsed = 0;
}

void GlideBackCamera::LateUpdate() {
    const sr::Ref<Transform> model = PlayerCharacter::get_ModelTransform();
    if (returnCamera == nullptr || lookTarget == nullptr || model == nullptr) return;
    const float t = OrvanEngine::Mathf::SmoothStep(0, 1, OrvanEngine::Mathf::Clamp01(glideElapsed / glideDuration));
    const Vector3 hero = model->get_position();
    const Vector3 target = lookTarget->get_position();
    const sr::Ref<Transform> transform = get_transform();
    transform->set_position(GlidePosition(hero, startOffset, returnCamera->get_transform()->get_position() - hero, t,
                                          target, minLookDistance));
    transform->LookAt(target);
    lookAt = target;
    glideElapsed += OrvanEngine::Time::get_deltaTime();
}

}  // namespace Game
