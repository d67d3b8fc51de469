#include "Game/Showcase/CollisionChime.h"

#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

namespace Showcase {

void CollisionChime::OnCollisionEnter(sr::Ref<OrvanEngine::Collision> collision) {
    std::string other = "(none)";
    if (collision) {
        if (sr::Ref<OrvanEngine::GameObject> go = collision->get_gameObject()) other = sr::ToUtf8(go->get_name().get());
    }
    OrvanEngine::Debug::Log(sr::Str("OnCollisionEnter " + other));
    if (sr::Ref<OrvanEngine::AudioSource> source = GetComponent<OrvanEngine::AudioSource>()) source->Play();
}

void CollisionChime::OnMouseDown() { OrvanEngine::Debug::Log(sr::Str("OnMouseDown")); }

}  // namespace Showcase
