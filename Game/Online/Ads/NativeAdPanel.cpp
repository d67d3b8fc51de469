#include "Game/Online/Ads/NativeAdPanel.h"

#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/Ads/AdNames.h"
#include "Game/Online/Ads/NativeAdManager.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

// The text cut to its first keep characters and the ellipsis when it is
// longer than limit.
StringRef Shortened(const StringRef& text, int32_t limit, int32_t keep) {
    if (text->get_Length() <= limit) return text;
    return text->Substring(0, keep) + sr::Str(AdNames::AdEllipsis);
}

void PanelSetActive(const sr::Ref<OrvanEngine::GameObject>& object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

}  // namespace

void NativeAdPanel::Awake() {
    PanelSetActive(root, false);
    closed = false;
}

void NativeAdPanel::Start() { TakeFullStarWidth(); }

// A card made and filled in one frame is shown before its start: the first
// fill takes the width too.
void NativeAdPanel::TakeFullStarWidth() {
    if (fullStarWidth == 0 && ratingBar != nullptr) fullStarWidth = ratingBar->get_width();
}

StringRef NativeAdPanel::FieldOf(const sr::Ref<FieldTable>& fields, std::string_view key) {
    StringRef value;
    if (fields.get() == nullptr || !fields->TryGetValue(sr::Str(key).get(), value)) return nullptr;
    return value;
}

bool NativeAdPanel::Show(const sr::Ref<FieldTable>& fields, const TextureRef& mainImage, const TextureRef& icon) {
    get_transform()->set_localScale(OrvanEngine::Vector3(1.f, 1.f, 1.f));
    get_transform()->set_localPosition(OrvanEngine::Vector3(0.f, 0.f, 0.f));
    if (fields.get() == nullptr) return false;
    adFields = fields;
    if (!FillTexts()) return false;
    SetImages(mainImage, icon);
    PanelSetActive(root, true);
    if (refreshRoutine != nullptr) StopCoroutine(refreshRoutine);
    refreshRoutine = StartCoroutine(Refresh());
    AnalyticsManager::LogEventWithValue(sr::Str(AdNames::NativeAdOpenedEvent),
                                        sr::Str(usesIcon ? "icon" : "plain"));
    return true;
}

bool NativeAdPanel::FillTexts() {
    const StringRef title = Field(AdNames::AdFieldTitle);
    if (title.get() == nullptr) return false;
    if (titleLabel != nullptr) titleLabel->set_text(Shortened(title, kTitleLimit, kTitleCut));
    const StringRef body = Field(AdNames::AdFieldBody);
    if (bodyLabel == nullptr || body.get() == nullptr) return false;
    bodyLabel->set_text(Shortened(body, kBodyLimit, kBodyCut));
    const StringRef action = Field(AdNames::AdFieldCallToAction);
    if (actionLabel != nullptr) actionLabel->set_text(action.get() != nullptr ? action : sr::Str(AdNames::AdDefaultCallToAction));
    PanelSetActive(buttonA, false);
    PanelSetActive(buttonB, false);
    const StringRef button = Field(AdNames::AdFieldButton);
    PanelSetActive(button.get() != nullptr && button == sr::Str(AdNames::AdButtonSecond) ? buttonB : buttonA, true);
    // The rating is a peer's number: read in the invariant culture.
    const StringRef ratingText = Field(AdNames::AdFieldRating);
    float rating = 0.f;
    const bool rated = ratingText.get() != nullptr &&
                       System::Single::TryParse(ratingText.get(), System::NumberStyles::Float,
                                                System::Globalization::CultureInfo::get_InvariantCulture().get(), rating);
    PanelSetActive(ratingRoot, rated);
    TakeFullStarWidth();
    if (rated && ratingBar != nullptr) ratingBar->set_width(int32_t(float(fullStarWidth) * (rating / 5.f * 100.f) / 100.f));
    closed = false;
    return true;
}

void NativeAdPanel::SetImages(const TextureRef& mainImage, const TextureRef& icon) {
    const auto replace = [](const sr::Ref<Panelkit::UITexture>& widget, const TextureRef& texture) {
        if (widget == nullptr) return;
        const sr::Ref<OrvanEngine::Texture> old = widget->get_mainTexture();
        if (old != nullptr && old != texture) OrvanEngine::Object::DestroyImmediate(old);
    };
    replace(imageWidget, mainImage);
    replace(iconWidget, icon);
    if (imageWidget != nullptr) imageWidget->set_mainTexture(mainImage);
    if (usesIcon && icon != nullptr && iconWidget != nullptr) iconWidget->set_mainTexture(icon);
}

void NativeAdPanel::Close(bool notify) {
    if (closed) return;
    PanelSetActive(root, false);
    StopAllCoroutines();
    refreshRoutine = impressionRoutine = nullptr;
    impressionStarted = false;
    adFields = FieldTable::New();
    closed = true;
    if (notify && usesIcon) NativeAds::LoadNativeAd();
}

void NativeAdPanel::StartImpressionRoutine() {
    if (impressionStarted) return;
    if (impressionRoutine != nullptr) StopCoroutine(impressionRoutine);
    impressionRoutine = StartCoroutine(Impression());
    impressionStarted = true;
}

sr::Coro NativeAdPanel::Refresh() {
    while (!closed) {
        co_yield sr::New<OrvanEngine::WaitForSeconds>(refreshSeconds);
        if (closed) co_return;
        if (const sr::Ref<NativeAdManager> manager = NativeAdManager::get_Instance(); manager != nullptr) manager->Reshow();
    }
}

sr::Coro NativeAdPanel::Impression() {
    const float start = OrvanEngine::Time::get_realtimeSinceStartup();
    while (OrvanEngine::Time::get_realtimeSinceStartup() - start < kImpressionSeconds) co_yield nullptr;
    NativeAds::NativeAdImpression();
}

void NativeAdPanel::OnAdTapped() { NativeAds::NativeAdTapped(); }

void NativeAdPanel::OnAdChoicesTapped() { NativeAds::NativeAdChoicesTapped(); }

}  // namespace Game
