#include "Game/Tween/TweenGizmos.h"

#include "ScriptAPI/Gizmos.h"

namespace Game {

void TweenGizmos::SetColor(OrvanEngine::Color color) { OrvanEngine::Gizmos::set_color(color); }

void TweenGizmos::DrawLine(OrvanEngine::Vector3 from, OrvanEngine::Vector3 to) {
    OrvanEngine::Gizmos::DrawLine(from, to);
}

void TweenGizmos::DrawIcon(OrvanEngine::Vector3 center, const sr::Ref<System::String>& file) {
    OrvanEngine::Gizmos::DrawIcon(center, file);
}

TweenGizmos& TweenGizmos::Current() {
    if (!installed.get()) installed = sr::New<TweenGizmos>();
    return *installed;
}

}  // namespace Game
