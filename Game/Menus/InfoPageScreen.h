#pragma once
#include <cstdint>

#include "Game/Menus/ScreenShortcuts.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The info-page screen: shows the page pushed last (its heading and text
// keyed on the labels below the objects tagged InfoTitle and InfoText) a
// frame after it is enabled, and drops it as it is disabled, so the screen
// opened again shows the page pushed before. With no page it shows nothing.
class InfoPageScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(InfoPageScreen, OrvanEngine::ScriptBehaviour);

public:
    using PageStack = System::Collections::Generic::Stack<sr::Ref<ScreenPage>>;
    static constexpr int32_t kPageCapacity = 5;

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, titleObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, textObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<PageStack>, pages);

    void PushPage(int32_t index);
    int32_t PendingPages() const { return pages.get() ? pages->get_Count() : 0; }

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void OnEnable() { StartCoroutine(ShowDelayed()); }
    void OnDisable();
    sr::Coro ShowDelayed();
    void FindObjects();
    void ShowTopPage();
};

}  // namespace Game
