#include "Game/Showcase/TweenShowcase.h"

#include "Game/Tween/TweenEngine.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Transform.h"

namespace Showcase {

namespace A = Game::TweenArg;

void TweenShowcase::Start() {
    sr::Ref<Game::DictionaryWrapper> table = Game::DictionaryWrapper::New();
    table->Set(A::Position, sr::Box(get_transform()->get_position() + travel));
    table->Set(A::Time, sr::Box(travelTime));
    table->Set(A::Loop, sr::Box(Game::LoopMode::PingPong));
    table->Set(A::Ease, sr::Box(Game::EasingKind::SineInOut));
    Game::TweenEngine::TweenPositionTo(get_gameObject(), table);
}

void TweenShowcase::Update() {
    if (punchEveryFrames > 0 && frames % punchEveryFrames == 0)
        Game::TweenEngine::TweenPunchScale(get_gameObject(), punch, punchTime);
    ++frames;
}

}  // namespace Showcase
