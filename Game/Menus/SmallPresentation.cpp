#include "Game/Menus/SmallPresentation.h"

#include <cmath>

#include "Game/Character/Loadout.h"
#include "Game/Enemies/LoadoutDisplays.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuWidgets.h"
#include "Kits/Panelkit/UIRoot.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Rect.h"

namespace Game {

int32_t TallScreenFit::FittedHeight(int32_t width, int32_t height, int32_t rootHeight) {
    if (width <= 0 || height <= kHeightLimit) return rootHeight;
    if (static_cast<float>(height) / static_cast<float>(width) <= kAspectLimit) return rootHeight;
    return rootHeight < height ? height : rootHeight;
}

void TallScreenFit::Start() {
    const auto root = GetComponent<Panelkit::UIRoot>();
    if (root == nullptr) return;
    const int32_t height =
        FittedHeight(OrvanEngine::Screen::get_width(), OrvanEngine::Screen::get_height(), root->get_manualHeight());
    if (height != root->get_manualHeight()) root->set_manualHeight(height);
}

void SpriteSheetAnimator::Start() {
    frameCount = tilesPerRow * tilesPerRow;
    frame = 0;
    tileSize = tilesPerRow > 0 ? 1.f / static_cast<float>(tilesPerRow) : 1.f;
    frameTime = framesPerSecond > 0 ? 1.f / static_cast<float>(framesPerSecond) : 0.f;
    elapsed = 0.f;
    texture = GetComponent<Panelkit::UITexture>();
}

void SpriteSheetAnimator::Update() {
    if (texture == nullptr || frameCount <= 0) return;
    elapsed += Spinner::FrameTime(!followGameTime);
    if (elapsed < frameTime) return;
    frame = frame + 1 >= frameCount ? 0 : frame + 1;
    elapsed -= frameTime;
    const int32_t column = frame % tilesPerRow;
    const int32_t row = frame / tilesPerRow;
    texture->set_uvRect(OrvanEngine::Rect(static_cast<float>(column) * tileSize, static_cast<float>(row) * tileSize,
                                          tileSize, tileSize));
}

void LoadoutIcons::Start() { EventBus::AddListener(Names::RunStarted, sr::Ref<System::Object>(this)); }

void LoadoutIcons::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

int32_t LoadoutIcons::IndexOf(int32_t row) const {
    if (slots.get() == nullptr) return -1;
    for (int32_t i = 0; i < slots->Length(); ++i)
        if ((*slots)[i] == row) return i;
    return -1;
}

void LoadoutIcons::Update() {
    if (dirty) {
        const auto equipped = Loadout::GetSlots();
        slots = sr::Array<int32_t>::New(equipped->Length());
        for (int32_t i = 0; i < equipped->Length(); ++i) (*slots)[i] = (*equipped)[i];
        dirty = false;
    }
    const SpriteRef sprites[] = {slot0, slot1, slot2};
    for (int32_t i = 0; i < 3; ++i) {
        const SpriteRef& sprite = sprites[i];
        if (sprite == nullptr) continue;
        LoadoutSlotsPanel::ShowRowIcon(sprite, i < slots->Length() ? (*slots)[i] : Loadout::kEmpty);
    }
}

}  // namespace Game
