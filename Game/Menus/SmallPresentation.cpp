#include "Game/Menus/SmallPresentation.h"
#include "Game/Boosts/LoadoutSlotsPanel.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Framework/EventBus.h"
#include "Game/Menus/MenuWidgets.h"
#include "Game/Save/SaveData.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Kits/Panelkit/Tweens/UITween.h"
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

namespace {

sr::Ref<System::String> LocalizedText(std::string_view key) {
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    return table != nullptr ? table->GetText(sr::Str(key)) : sr::Str(key);
}

}  // namespace

void OneTimeMessage::Start() { EventBus::Listen<Events::SaveRequested>(sr::Ref<System::Object>(this)); }

void OneTimeMessage::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void OneTimeMessage::Update() {
    if (!messageEnabled || !pending) return;
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    const auto key = sr::Str(SaveKeys::OneTimeMessageKey);
    if (root != nullptr && root->HasKey(key)) pending = root->GetInt(key) > 0;
    if (!pending) return;
    NativeUtils::ShowSimpleAlert(LocalizedText(OneTimeMessageTitleKey), LocalizedText(OneTimeMessageTextKey),
                                 LocalizedText(OneTimeMessageButtonKey));
    pending = false;
}

void OneTimeMessage::OnSaveRequested() {
    if (messageEnabled) SaveData::SetInt(sr::Str(SaveKeys::OneTimeMessageKey), pending ? 1 : 0);
}

void UiTextureAssigner::Start() {
    if (texture == nullptr) return;
    if (const auto target = GetComponent<Panelkit::UITexture>(); target != nullptr) target->set_mainTexture(texture);
}

void UiWidgetColour::Apply() {
    if (widget != nullptr) widget->set_color(colour);
}

void UiDelegateRelay::Start() {
    if (target == nullptr) target = get_gameObject();
}

void UiDelegateRelay::Update() {
    if (pending == nullptr) return;
    ++tries;
    if (!Panelkit::UICallback::Execute(callbacks, sr::Ref<OrvanEngine::ScriptBehaviour>(this))) return;
    pending = nullptr;
    tries = 0;
}

int32_t UiTweenGroupPlayer::Play() {
    const sr::Ref<OrvanEngine::GameObject> on = target != nullptr ? target : get_gameObject();
    if (!on->get_activeSelf() && activateTarget == 1) on->SetActive(true);
    const auto tweens = includeChildren ? on->GetComponentsInChildren<Panelkit::UITween>(true)
                                        : on->GetComponents<Panelkit::UITween>();
    int32_t found = 0;
    for (const auto& tween : *tweens) {
        if (tween->group != group) continue;
        ++found;
        if (disableOnPlay) {
            tween->ResetToBeginning();
            tween->set_enabled(false);
        } else {
            tween->Play(forward);
        }
    }
    if (found == 0) on->SetActive(false);
    forward = !forward;
    return found;
}

}  // namespace Game
