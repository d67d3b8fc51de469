#pragma once
#include <cstdint>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class DownloadPopup : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DownloadPopup, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UISprite>, itemSprite);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, nameLabel);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, progressBar);

    static void Close();

protected:
    // Each pop-up's own statics.
    virtual sr::Ref<StoreItem> ShownItem() const { return nullptr; }
    virtual float ShownProgress() const { return 0.f; }
    virtual void SetOpen(bool) {}
    static float Clamp01(float value) { return value < 0.f ? 0.f : (value > 1.f ? 1.f : value); }

    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(UpdateProgress);
    void OnEnable();
    void OnDisable();
    sr::Coro UpdateProgress();
};

}  // namespace Game
