#include "Game/Panels/PanelBlocker.h"

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"

namespace Game {

void PanelBlocker::Awake() {
    blockReasons = 0;
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::MenuOpened>(self);
    EventBus::Listen<Events::MenuClosed>(self);
    EventBus::Listen<Events::StoreMenuVisibility>(self);
}

void PanelBlocker::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PanelBlocker::OnMenuOpened() {
    const int32_t before = blockReasons;
    blockReasons |= kMenuOpen;
    if (before == 0) Apply();
}

void PanelBlocker::OnMenuClosed() {
    const int32_t before = blockReasons;
    blockReasons &= ~kMenuOpen;
    if ((before & kOverlayUp) == 0) Apply();
}

void PanelBlocker::OnStoreMenuVisibility(bool shown) {
    if (shown)
        blockReasons |= kOverlayUp;
    else
        blockReasons &= ~kOverlayUp;
    Apply();
}

void PanelBlocker::Apply() {
    for (const sr::Ref<AnimatedPanel>& panel : *GetComponentsInChildren<AnimatedPanel>())
        panel->set_Blocked(blockReasons != 0);
}

}  // namespace Game
