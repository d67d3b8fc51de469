#include "Game/Map/MapButtonLock.h"

#include "Game/Map/MapCamera.h"
#include "Game/Map/MapProgressTracker.h"

namespace Game {

namespace {
sr::Ref<BlockableButton> BlockOf(const sr::Ref<OrvanEngine::GameObject>& button) {
    return button == nullptr ? nullptr : button->GetComponent<BlockableButton>();
}
}  // namespace

void MapButtonLock::Awake() {
    Singleton<MapButtonLock>::Awake();
    blockD = BlockOf(buttonD);
    blockE = BlockOf(buttonE);
    blockA = BlockOf(buttonA);
    if (buttonB != nullptr) blockB = BlockOf(buttonB);
    blockC = BlockOf(buttonC);
    blockF = BlockOf(buttonF);
}

// A blocked button ignores presses: beside its dimmed look, its button takes
// no click while blocked. Freed, it takes clicks again unless its screen lock
// holds it off while the map is busy (that lock frees it once it is not).
void MapButtonLock::SetBlocked(bool blocked) {
    for (const ButtonRef& button : {blockD, blockE, blockA, blockB, blockC, blockF}) {
        if (button == nullptr) continue;
        button->set_Blocked(blocked);
        const sr::Ref<Panelkit::UIButton> press = button->GetComponent<Panelkit::UIButton>();
        if (press == nullptr) continue;
        const sr::Ref<ScreenOpenLock> screenLock = button->GetComponent<ScreenOpenLock>();
        if (blocked) press->set_state(Panelkit::UIButton::kDisabled);
        else if (screenLock == nullptr || screenLock->active) press->set_state(Panelkit::UIButton::kNormal);
    }
}

void MapButtonLock::BlockAll() {
    if (const sr::Ref<MapButtonLock> lock = get_Instance(); lock != nullptr) lock->Block();
}

void MapButtonLock::UnblockAll() {
    if (const sr::Ref<MapButtonLock> lock = get_Instance(); lock != nullptr) lock->Unblock();
}

void MapButtonLock::ShowButtonE() {
    const sr::Ref<MapButtonLock> lock = get_Instance();
    if (lock != nullptr && lock->buttonE != nullptr) lock->buttonE->SetActive(true);
}

void ScreenOpenLock::Update() {
    if (MapProgressTracker::get_Instance() == nullptr) return;
    if (const bool busy = MapProgressTracker::IsMapBusy(); busy == active) Apply(!busy);
}

void ScreenOpenLock::Apply(bool on) {
    for (const sr::Ref<OrvanEngine::Behaviour>& part : {partA, partB})
        if (part != nullptr) part->set_enabled(on);
    // The map's button lock keeps a button it blocked off, busy or not.
    const sr::Ref<BlockableButton> held = button != nullptr ? button->GetComponent<BlockableButton>() : nullptr;
    const bool locked = held != nullptr && held.get() != blockable.get() && held->get_Blocked();
    if (button != nullptr)
        button->set_state(on && !locked ? Panelkit::UIButton::kNormal : Panelkit::UIButton::kDisabled);
    if (blockable != nullptr) blockable->set_Blocked(!on);
    active = on;
}

void DeactivateOnStart::Start() { get_gameObject()->SetActive(false); }

}  // namespace Game
