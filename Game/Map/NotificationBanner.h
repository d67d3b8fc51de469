#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

SR_ENUM_CLASS(BannerMessageKind, int32_t, "", Plain = 0, Live = 1);

using BannerTextProvider = sr::Delegate<sr::Ref<System::String>()>;

// One message of the map's banner: its text (or, live, what gives the text
// each frame), seconds on screen (0: until cut short) and icon.
class BannerMessage : public System::Object {
    SR_CLASS(BannerMessage, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    SR_NONSERIALIZED_FIELD(StringRef, text);
    SR_NONSERIALIZED_FIELD(float, duration) = 0.f;
    SR_NONSERIALIZED_FIELD(BannerMessageKind, kind) = BannerMessageKind::Plain;
    SR_NONSERIALIZED_FIELD(sr::Ref<BannerTextProvider>, provider);
    SR_NONSERIALIZED_FIELD(StringRef, iconId);

    static sr::Ref<BannerMessage> Make(StringRef text, BannerMessageKind kind, sr::Ref<BannerTextProvider> provider,
                                       StringRef iconId, float duration);
    bool SameAs(const BannerMessage& other) const;
};

// The map's banner: short messages shown one at a time from a queue, each
// for its time with an optional icon (the item's picture or a sprite of
// the atlas), a live text read again every frame, a show and a hide
// animation started by message, and a second of hiding between messages.
// It holds while the map is hidden; a menu screen opening over the map
// empties the queue and ends the message on screen once it closes. The map
// runs with the game paused, so it counts real time.
class NotificationBanner : public Singleton<NotificationBanner> {
    SR_CLASS(NotificationBanner, Singleton<NotificationBanner>);

public:
    using StringRef = sr::Ref<System::String>;
    using MessageList = System::Collections::Generic::List<sr::Ref<BannerMessage>>;
    static constexpr float kUntilCutShort = 10000.f;
    static constexpr float kHidingSeconds = 1.f;

    SR_FIELD(sr::Ref<Panelkit::UILabel>, textLabel);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, showTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, hideTarget);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, iconTexture);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, iconTextLabel);
    SR_FIELD(sr::Ref<Panelkit::UISprite>, iconSprite);
    SR_NONSERIALIZED_FIELD(float, timeLeft) = 0.f;
    SR_NONSERIALIZED_FIELD(float, cooldown) = 2.f;
    SR_NONSERIALIZED_FIELD(bool, showing) = false;
    SR_NONSERIALIZED_FIELD(bool, coolingDown) = false;
    SR_NONSERIALIZED_FIELD(bool, suspended) = false;
    SR_NONSERIALIZED_FIELD(bool, paused) = false;
    // Between MapHidden and MapShown: a menu screen closing then leaves the
    // banner paused.
    SR_NONSERIALIZED_FIELD(bool, mapHidden) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<BannerTextProvider>, currentProvider);
    SR_NONSERIALIZED_FIELD(BannerMessageKind, currentKind) = BannerMessageKind::Plain;
    SR_NONSERIALIZED_FIELD(sr::Ref<MessageList>, queue);

    // Nothing without a banner or for an empty text; an urgent message goes
    // first and ends the one on screen.
    static void Show(StringRef text, StringRef iconId, bool urgent, float duration);
    static void EnqueueLive(sr::Ref<BannerTextProvider> provider, float duration);
    static void SetCurrentDuration(float seconds);
    static void ClearQueue();
    void SetText(StringRef text);
    void SetIcon(StringRef itemId);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnMenuOpened);
    SR_METHOD(OnScreenClosing);
    SR_METHOD(OnMapHidden);
    SR_METHOD(OnMapShown);
    void Awake() override;
    void Start();
    void Update();
    void OnDestroy();
    void OnMenuOpened();
    void OnScreenClosing(sr::Ref<System::Object> screen);
    void OnMapHidden() { paused = mapHidden = true; }
    void OnMapShown() { paused = mapHidden = false; }

private:
    static sr::Ref<NotificationBanner> Required();
    bool LabelShows(const StringRef& text) const;
    void Display(const BannerMessage& message);
};

}  // namespace Game
