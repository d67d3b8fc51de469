#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Turns off the touch input of every active panel on its object and below
// while a menu screen is open (bit 1 of blockReasons) or the store menu's
// overlay is up (bit 2): each such AnimatedPanel is blocked exactly while a
// reason is set. Panels inactive when the reasons change keep what they had.
class PanelBlocker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PanelBlocker, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kMenuOpen = 1;
    static constexpr int32_t kOverlayUp = 2;

    SR_NONSERIALIZED_FIELD(int32_t, blockReasons) = 0;

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnMenuOpened);
    SR_METHOD(OnMenuClosed);
    SR_METHOD(OnStoreMenuVisibility);
    void OnMenuOpened();
    void OnMenuClosed();
    void OnStoreMenuVisibility(bool shown);
    void Apply();
};

}  // namespace Game
