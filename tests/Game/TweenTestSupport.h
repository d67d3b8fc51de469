#pragma once
#include <vector>

#include "Game/Tween/TweenEngine.h"

namespace gametest {

// The tween components of an object, in the engine's order.
inline std::vector<sr::Ref<Game::TweenEngine>> TweensOn(const sr::Ref<OrvanEngine::GameObject>& object) {
    std::vector<sr::Ref<Game::TweenEngine>> tweens;
    auto all = object->GetComponents(sr::GetSystemType<Game::TweenEngine>());
    for (int32_t i = 0; i < all->Length(); ++i)
        tweens.emplace_back(dynamic_cast<Game::TweenEngine*>((*all)[i].get()));
    return tweens;
}

}  // namespace gametest
