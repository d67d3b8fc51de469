#pragma once
// The card that shows one native advert in a menu: title, body, the call to
// action, the main image, the icon on the icon layout, the star rating and
// one of two buttons. Titles over 26 characters and bodies over 133 are cut
// to 23 and 130 and end in "..."; an advert without a title or a body leaves
// the card closed and unreported. While open it reports one impression after
// a second on screen (real time: the card also shows beside halted screens,
// the results among them, where the game's clock stands still) and asks the
// manager for a fresh advert every refreshSeconds.
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

class NativeAdPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NativeAdPanel, OrvanEngine::ScriptBehaviour);

public:
    using FieldTable = System::Collections::Generic::StringDictionary;
    using TextureRef = sr::Ref<OrvanEngine::Texture2D>;

    static constexpr int32_t kTitleLimit = 26;
    static constexpr int32_t kTitleCut = 23;
    static constexpr int32_t kBodyLimit = 133;
    static constexpr int32_t kBodyCut = 130;
    static constexpr float kImpressionSeconds = 1.f;  // real time on screen before the impression

    SR_FIELD(bool, usesIcon) = false;
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, bodyLabel);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, imageWidget);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, iconWidget);
    SR_FIELD(sr::Ref<Panelkit::UIWidget>, ratingBar);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, ratingRoot);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, root);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, actionLabel);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, buttonA);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, buttonB);
    SR_FIELD(float, refreshSeconds) = 30.f;
    SR_FIELD(int32_t, fullStarWidth) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<FieldTable>, adFields);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Coroutine>, refreshRoutine);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Coroutine>, impressionRoutine);
    SR_NONSERIALIZED_FIELD(bool, closed) = false;
    SR_NONSERIALIZED_FIELD(bool, impressionStarted) = false;

    // Fills and opens the card; false when the advert lacks its title or
    // body (the card stays as it was).
    bool Show(const sr::Ref<FieldTable>& fields, const TextureRef& mainImage, const TextureRef& icon);
    // Closes it; with notify on the icon layout the next advert is loaded.
    void Close(bool notify);
    void StartImpressionRoutine();
    bool get_IsOpen() const { return !closed && root != nullptr && root->get_activeSelf(); }
    bool IsNativeAd() const { return true; }
    // The field of the key, or null (also without fields).
    static sr::Ref<System::String> FieldOf(const sr::Ref<FieldTable>& fields, std::string_view key);

    SR_METHOD(CloseByPlayer);
    SR_METHOD(OnAdTapped);
    SR_METHOD(OnAdChoicesTapped);
    void CloseByPlayer() { Close(true); }
    void OnAdTapped();
    void OnAdChoicesTapped();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    void Awake();
    void Start();
    void TakeFullStarWidth();
    bool FillTexts();
    void SetImages(const TextureRef& mainImage, const TextureRef& icon);
    sr::Ref<System::String> Field(std::string_view key) const { return FieldOf(adFields, key); }
    sr::Coro Refresh();
    sr::Coro Impression();
};

}  // namespace Game
