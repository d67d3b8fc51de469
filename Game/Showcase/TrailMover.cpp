#include "Game/Showcase/TrailMover.h"

#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Showcase {

void TrailMover::Update() {
    if (movingFrames > 0 && frames >= movingFrames) return;
    ++frames;
    sr::Ref<OrvanEngine::Transform> transform = get_transform();
    transform->set_position(transform->get_position() + velocity * OrvanEngine::Time::get_deltaTime());
}

}  // namespace Showcase
