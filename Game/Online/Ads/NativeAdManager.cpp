#include "Game/Online/Ads/NativeAdManager.h"

#include <string>

#include "Game/Online/Downloads/PictureDownloader.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/Ads/AdNames.h"
#include "Game/Utilities/Gif/TextureTools.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

std::string AdTextOf(const sr::Ref<System::Object>& value) {
    return value.get() != nullptr ? value->ToString()->ToUtf8() : std::string();
}

void AdLog(const std::string& text) { OrvanEngine::Debug::Log(sr::Str("NativeAdManager: " + text)); }

bool EndsWithAnimatedExtension(const std::string& address) {
    std::string path = address.substr(0, address.find_first_of("?#"));
    for (char& c : path) c = char(std::tolower(static_cast<unsigned char>(c)));
    const size_t dot = path.find_last_of('.');
    return dot != std::string::npos && path.find('/', dot) == std::string::npos &&
           path.substr(dot).find(AdNames::AnimatedImageExtension) != std::string::npos;
}

bool WithinImageCap(const NativeAdManager::TextureRef& texture) {
    return texture != nullptr && texture->get_width() <= NativeAdManager::kMaxImageSide &&
           texture->get_height() <= NativeAdManager::kMaxImageSide;
}

}  // namespace

void NativeAdManager::Awake() {
    instance = sr::Ref<NativeAdManager>(this);
    OrvanEngine::Object::DontDestroyOnLoad(sr::Ref<OrvanEngine::Object>(get_gameObject()));
    get_gameObject()->set_name(sr::Str("NativeAdManager"));
    showRequested = false;
}

void NativeAdManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void NativeAdManager::Show(const sr::Ref<OrvanEngine::Object>& anchor, bool wantIconLayout) {
    if (instance == nullptr || anchor == nullptr) return;
    sr::Ref<OrvanEngine::Transform> transform;
    if (auto* object = dynamic_cast<OrvanEngine::GameObject*>(anchor.get()))
        transform = object->get_transform();
    else if (auto* component = dynamic_cast<OrvanEngine::Component*>(anchor.get()))
        transform = component->get_transform();
    instance->Request(transform, wantIconLayout);
}

void NativeAdManager::Hide() {
    if (instance != nullptr) instance->Withdraw();
}

void NativeAdManager::Request(const sr::Ref<OrvanEngine::Transform>& requester, bool iconLayout) {
    if (requester == nullptr || !requester->get_gameObject()->get_activeInHierarchy()) return;
    showRequested = true;
    host = requester;
    wantIconLayout = iconLayout;
    NativeAds::MarkNativeAdUsed();
    NativeAds::ShowNativeAd();
}

void NativeAdManager::Withdraw() {
    showRequested = false;
    StopAllCoroutines();
    loading = false;
    if (panel != nullptr) panel->Close(true);
    if (iconPanel != nullptr) iconPanel->Close(true);
    currentPanel = nullptr;
    NativeAds::MarkNativeAdUsed();
}

void NativeAdManager::Reshow() {
    if (showRequested) Request(host, wantIconLayout);
}

void NativeAdManager::OnApplicationPause(bool paused) {
    if (!paused && showRequested) Invoke(sr::Str("Reshow"), 0.f);
}

sr::Ref<NativeAdManager::FieldTable> NativeAdManager::ParseAdFields(const StringRef& text) {
    if (text.get() == nullptr || text->get_Length() == 0) return nullptr;
    auto table = FieldTable::New();
    const std::string all = text->ToUtf8();
    size_t from = 0;
    while (from < all.size()) {
        size_t end = all.find('|', from);
        if (end == std::string::npos) end = all.size();
        const std::string pair = all.substr(from, end - from);
        const size_t eq = pair.find('=');
        if (eq != std::string::npos) {
            const StringRef key = sr::Str(pair.substr(0, eq));
            if (!table->ContainsKey(key.get())) table->Add(key, sr::Str(pair.substr(eq + 1)));
        }
        from = end + 1;
    }
    return table;
}

bool NativeAdManager::IsAllowedAddress(const StringRef& address) { return PictureDownloader::IsAllowedAddress(address); }

void NativeAdManager::OnNativeAdReceived(const sr::Ref<System::Object>& text) {
    adFields = ParseAdFields(sr::Str(AdTextOf(text)));
    AdLog("advert received, " + std::to_string(adFields.get() != nullptr ? adFields->get_Count() : 0) + " fields");
}

void NativeAdManager::OnNativeAdShow(const sr::Ref<System::Object>& text) {
    const std::string request = AdTextOf(text);
    if ((request != "REFRESH" && !request.empty()) || adFields.get() == nullptr) return;
    StartCoroutine(Load());
    Invoke(sr::Str("PresentWhenReady"), 0.f);
}

sr::Coro NativeAdManager::Load() {
    loading = true;
    const StringRef image = NativeAdPanel::FieldOf(adFields, AdNames::AdFieldImage);
    if (image.get() != nullptr) {
        downloaded = nullptr;
        co_yield StartCoroutine(Download(image));
        mainTexture = downloaded;
        const StringRef icon = NativeAdPanel::FieldOf(adFields, AdNames::AdFieldIcon);
        if (mainTexture != nullptr && icon.get() != nullptr) {
            downloaded = nullptr;
            co_yield StartCoroutine(Download(icon));
            iconTexture = downloaded;
            loading = false;
            co_return;
        }
    }
    iconTexture = nullptr;
    loading = false;
}

sr::Coro NativeAdManager::Download(StringRef address) {
    if (!IsAllowedAddress(address)) {
        AdLog("refused an image address");
        co_return;
    }
    const sr::Ref<OrvanEngine::WWW> download = OrvanEngine::WWW::New(address);
    co_yield download;
    const StringRef error = download->get_error();
    if (error.get() != nullptr && error->get_Length() > 0) {
        if (OrvanEngine::Debug::get_isDebugBuild()) AdLog("image download failed: " + error->ToUtf8());
    } else if (download->get_size() > kMaxBodyBytes) {
        AdLog("refused an image over " + std::to_string(kMaxBodyBytes) + " bytes");
    } else {
        downloaded = PictureOf(address, download->get_bytes(), [&download] { return download->get_texture(); });
    }
    download->Dispose();
}

NativeAdManager::TextureRef NativeAdManager::PictureOf(const StringRef& address, const sr::Ref<sr::Array<uint8_t>>& bytes,
                                                       const std::function<TextureRef()>& plainTexture) {
    if (EndsWithAnimatedExtension(address->ToUtf8())) {
        // The decoder refuses pictures over the same cap itself.
        int32_t loops = 0, width = 0, height = 0;
        const sr::Ref<GifFrameList> frames =
            TextureTools::DecodeToFrames(bytes, loops, width, height, OrvanEngine::FilterMode::Bilinear,
                                         OrvanEngine::TextureWrapMode::Clamp, false);
        return frames.get() != nullptr && frames->get_Count() > 0 ? (*frames)[0].texture : nullptr;
    }
    const TextureRef texture = plainTexture();
    if (WithinImageCap(texture)) return texture;
    if (texture != nullptr) AdLog("refused an image over " + std::to_string(kMaxImageSide) + " pixels a side");
    return nullptr;
}

void NativeAdManager::PresentWhenReady() {
    if (loading)
        StartCoroutine(WaitThenPresent());
    else
        BuildPanel();
}

sr::Coro NativeAdManager::WaitThenPresent() {
    while (loading && showRequested) co_yield nullptr;
    if (showRequested) BuildPanel();
}

sr::Ref<NativeAdPanel> NativeAdManager::Create(const sr::Ref<OrvanEngine::GameObject>& prefab) {
    if (prefab == nullptr) return nullptr;
    const sr::Ref<OrvanEngine::GameObject> made = Panelkit::PanelkitTools::AddChild(host->get_gameObject(), prefab);
    return made != nullptr ? made->GetComponent<NativeAdPanel>() : nullptr;
}

void NativeAdManager::BuildPanel() {
    if (!showRequested || adFields.get() == nullptr || mainTexture == nullptr || host == nullptr) return;
    const bool iconLayout = wantIconLayout && iconTexture != nullptr;
    sr::Ref<NativeAdPanel>& chosen = iconLayout ? iconPanel : panel;
    const sr::Ref<NativeAdPanel> other = iconLayout ? panel : iconPanel;
    if (chosen == nullptr) chosen = Create(iconLayout ? iconPanelPrefab : panelPrefab);
    if (chosen == nullptr) return;
    if (currentPanel != nullptr && currentPanel == other) currentPanel->Close(false);
    currentPanel = chosen;
    const sr::Ref<OrvanEngine::GameObject> object = currentPanel->get_gameObject();
    currentPanel->get_transform()->set_parent(host);
    const int32_t layer = host->get_gameObject()->get_layer();
    object->set_layer(layer);
    for (const sr::Ref<Panelkit::UIWidget>& widget : *currentPanel->GetComponentsInChildren<Panelkit::UIWidget>(true))
        widget->get_gameObject()->set_layer(layer);
    Panelkit::PanelkitTools::MarkParentChanged(object);
    if (currentPanel->Show(adFields, mainTexture, iconTexture)) currentPanel->StartImpressionRoutine();
}

}  // namespace Game
