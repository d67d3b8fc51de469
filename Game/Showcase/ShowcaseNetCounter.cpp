#include "Game/Showcase/ShowcaseNetCounter.h"

#include "ScriptAPI/Transform.h"

namespace Showcase {

void ShowcaseNetCounter::OnSerializeNetworkView(sr::Ref<OrvanEngine::BitStream> stream,
                                                OrvanEngine::NetworkMessageInfo) {
    if (stream->get_isWriting()) ++count;
    stream->Serialize(count);
    sr::Ref<OrvanEngine::Transform> transform = get_transform();
    OrvanEngine::Vector3 position = transform->get_position();
    position.x = float(count) * 0.1f;
    transform->set_position(position);
}

}  // namespace Showcase
