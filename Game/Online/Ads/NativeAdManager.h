#pragma once
// On the object "NativeAdManager", kept across scene loads: brings the ads
// plug-in's native adverts into the menus. A menu asks for an advert under
// one of its objects (Show); the plug-in's reply "OnNativeAdReceived" keeps
// the advert's fields ("key=value|" pairs; a value may hold "=", the first
// pair of a key counts) without showing them, and "OnNativeAdShow" with
// "REFRESH" or "" downloads the main image and the icon and fills one of
// the two card layouts under the asking object (the icon layout only when
// it is wanted and an icon came). Images come only from https addresses or
// from files inside the raw files; bodies over 4 MiB and images over
// 4096 pixels a side are refused. A refused or failed download leaves the
// request standing for the next refresh. Only the number of fields is
// logged, never the fields.
#include <cstdint>
#include <functional>

#include "Game/Online/Ads/NativeAdPanel.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class NativeAdManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NativeAdManager, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using FieldTable = System::Collections::Generic::StringDictionary;
    using TextureRef = sr::Ref<OrvanEngine::Texture2D>;

    static constexpr int32_t kMaxBodyBytes = 4 * 1024 * 1024;
    static constexpr int32_t kMaxImageSide = 4096;

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelPrefab);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, iconPanelPrefab);
    SR_NONSERIALIZED_FIELD(sr::Ref<NativeAdPanel>, panel);
    SR_NONSERIALIZED_FIELD(sr::Ref<NativeAdPanel>, iconPanel);
    SR_NONSERIALIZED_FIELD(sr::Ref<NativeAdPanel>, currentPanel);
    SR_NONSERIALIZED_FIELD(sr::Ref<FieldTable>, adFields);
    SR_NONSERIALIZED_FIELD(TextureRef, iconTexture);
    SR_NONSERIALIZED_FIELD(TextureRef, mainTexture);
    SR_NONSERIALIZED_FIELD(TextureRef, downloaded);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, host);
    SR_NONSERIALIZED_FIELD(bool, wantIconLayout) = false;
    SR_NONSERIALIZED_FIELD(bool, loading) = false;
    SR_NONSERIALIZED_FIELD(bool, showRequested) = false;

    SR_STATIC_FIELD(sr::Ref<NativeAdManager>, instance);

    static sr::Ref<NativeAdManager> get_Instance() { return instance; }
    // A menu's request: an advert under the anchor (a game object or a
    // component), which must be active; the flag asks for the icon layout.
    static void Show(const sr::Ref<OrvanEngine::Object>& anchor, bool wantIconLayout);
    static void Hide();
    void Request(const sr::Ref<OrvanEngine::Transform>& requester, bool iconLayout);
    void Withdraw();
    TextureRef get_IconTexture() const { return iconTexture; }

    // Null for a null or empty text.
    static sr::Ref<FieldTable> ParseAdFields(const StringRef& text);
    // Whether an image may be fetched from the address.
    static bool IsAllowedAddress(const StringRef& address);
    // The picture a finished download of the address gives: an animated
    // image counts by its first frame and only by it (null when it decodes
    // to none); another by its plain texture, up to our size cap.
    static TextureRef PictureOf(const StringRef& address, const sr::Ref<sr::Array<uint8_t>>& bytes,
                                const std::function<TextureRef()>& plainTexture);

    SR_METHOD(OnNativeAdReceived);
    SR_METHOD(OnNativeAdShow);
    SR_METHOD(Reshow);
    SR_METHOD(PresentWhenReady);
    void OnNativeAdReceived(const sr::Ref<System::Object>& text);
    void OnNativeAdShow(const sr::Ref<System::Object>& text);
    void Reshow();
    void PresentWhenReady();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnApplicationPause);
    void Awake();
    void OnDestroy();
    // Back from the background: the standing request asks again.
    void OnApplicationPause(bool paused);
    sr::Coro Load();
    sr::Coro Download(StringRef address);
    sr::Coro WaitThenPresent();
    void BuildPanel();
    sr::Ref<NativeAdPanel> Create(const sr::Ref<OrvanEngine::GameObject>& prefab);
};

}  // namespace Game
