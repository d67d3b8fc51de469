#pragma once
// Loading pages for tests: pages under an object, each with its timing,
// then the sequence on the object, which finds them when it wakes.
#include <string>

#include "Game/Menus/PageSequence.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace gametest {

template <class MakeObject>
sr::Ref<Game::PageSequence> AddPageSequence(const sr::Ref<OrvanEngine::GameObject>& host, int pages, float fadeTime,
                                            float holdTime, MakeObject make) {
    for (int index = 0; index < pages; ++index) {
        const std::string name = "Page" + std::to_string(index);
        const sr::Ref<OrvanEngine::GameObject> page = make(name.c_str());
        page->get_transform()->SetParent(host->get_transform(), false);
        page->template AddComponent<Game::WidgetFadePage>();
        const sr::Ref<Game::PageTiming> timing = page->template AddComponent<Game::PageTiming>();
        timing->order = index;
        timing->fadeTime = fadeTime;
        timing->holdTime = holdTime;
    }
    return host->template AddComponent<Game::PageSequence>();
}

}  // namespace gametest
