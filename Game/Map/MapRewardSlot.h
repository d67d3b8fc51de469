#pragma once
#include <cstdint>

#include "Game/Map/MapMovers.h"
#include "Kits/Panelkit/Controls/UIButtonScale.h"
#include "Kits/Panelkit/Tweens/TweenRotation.h"
#include "Kits/Panelkit/UITexture.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// One reward's icon on the map: open, collected or the goal; it fades in
// when reset, is highlighted as the next item to win, and a tap on it asks
// for the distance notice (not while the map moves, and then blocked for
// three seconds).
class MapRewardSlot : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapRewardSlot, OrvanEngine::ScriptBehaviour);

public:
    using WidgetRef = sr::Ref<Panelkit::UIWidget>;
    using WidgetList = System::Collections::Generic::List<WidgetRef>;
    static constexpr int32_t kOpen = 0, kCollected = 1, kGoal = 2;
    static constexpr float kNoticeBlockSeconds = 3.f;

    SR_NONSERIALIZED_FIELD(int32_t, state) = kOpen;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, cachedTransform);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, icon);
    SR_FIELD(WidgetRef, badge);
    SR_FIELD(WidgetRef, frame);
    SR_FIELD(sr::Ref<WidgetList>, extras);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, glow);
    SR_FIELD(sr::Ref<Panelkit::UIButtonScale>, iconHolder);
    SR_FIELD(sr::Ref<MapZoomScaler>, pulse);
    SR_FIELD(sr::Ref<Panelkit::TweenRotation>, wobble);
    SR_FIELD(float, fadeDuration) = 2.f;
    SR_FIELD(OrvanEngine::Vector3, iconRestPosition) = OrvanEngine::Vector3(0.f, 102.f, 0.f);
    SR_FIELD(float, highlightScale) = 1.2f;
    SR_NONSERIALIZED_FIELD(bool, noticeRequested) = false;
    SR_NONSERIALIZED_FIELD(bool, highlighted) = false;
    SR_NONSERIALIZED_FIELD(bool, noticeBlocked) = false;
    SR_NONSERIALIZED_FIELD(float, noticeBlockTime) = kNoticeBlockSeconds;

    void HideAll();
    void Reset(bool animated);
    // Its widgets opaque again (faded in when animated) after HideAll.
    void Reappear(bool animated);
    void MarkCollected();
    void MarkGoal();
    void Highlight();
    void SetScale(float x);
    sr::Ref<OrvanEngine::Texture> GetIcon() const { return icon != nullptr ? icon->mainTexture : nullptr; }
    void SetIcon(const sr::Ref<OrvanEngine::Texture>& texture);
    void PlaceAt(float x, float y, float z);
    // Taps are ignored for the next three seconds (of real time).
    void BlockNotice() {
        StartBlock();
        noticeRequested = false;
    }
    void StartBlock() {
        noticeBlocked = true;
        noticeBlockTime = kNoticeBlockSeconds;
    }

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(Trigger);
    void Awake() { HideAll(); }
    void Start() { Reset(false); }
    void Update();
    void Trigger();

private:
    void Appear(const WidgetRef& widget, bool animated);
    sr::Coro Fade(WidgetRef widget, float duration);
};

}  // namespace Game
