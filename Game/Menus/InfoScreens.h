#pragma once
#include <cstdint>

#include "Game/Menus/ScreenShortcuts.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// The info-page screen: shows the page pushed last (its heading and text
// keyed on the labels below the objects tagged InfoTitle and InfoText) a
// frame after it is enabled, and drops it as it is disabled, so the screen
// opened again shows the page pushed before. With no page it shows nothing.
class InfoPageScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(InfoPageScreen, OrvanEngine::ScriptBehaviour);

public:
    using PageStack = System::Collections::Generic::Stack<sr::Ref<ScreenPage>>;
    static constexpr int32_t kPageCapacity = 5;

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, titleObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, textObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<PageStack>, pages);

    void PushPage(int32_t index);
    int32_t PendingPages() const { return pages.get() ? pages->get_Count() : 0; }

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void OnEnable() { StartCoroutine(ShowDelayed()); }
    void OnDisable();
    sr::Coro ShowDelayed();
    void FindObjects();
    void ShowTopPage();
};

SR_ENUM_CLASS(NoticeKind, int32_t, "", StoreClosed = 0, AudioOff = 1, Offline = 2, OneTokenGranted = 3);

// A screen of one of four fixed notices: the latest one asked for, keyed on
// the object tagged NoticeMessage a frame after the screen is enabled.
// Requests stay on their stack until popped or cleared.
class NoticeScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NoticeScreen, OrvanEngine::ScriptBehaviour);

public:
    using KindStack = System::Collections::Generic::Stack<NoticeKind>;

    static void ShowNotice(NoticeKind kind);
    static void PushNotice(NoticeKind kind);
    static NoticeKind PopNotice();
    static void ClearNotices();
    static sr::Ref<System::String> KeyOf(NoticeKind kind);

    SR_STATIC_FIELD(sr::Ref<KindStack>, pendingKinds);  // made at first use
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, messageObject);

private:
    SR_METHOD(OnEnable);
    void OnEnable() { StartCoroutine(ShowTopNotice()); }
    sr::Coro ShowTopNotice();
};

// Flips a texture widget through the five reward slots' icons, a random one
// that is never the one on show every 0.2 s of real time with a tick, until
// stopped on its final icon.
class PrizeIconCycler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PrizeIconCycler, OrvanEngine::ScriptBehaviour);

public:
    using TextureList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Texture>>;
    static constexpr int32_t kSlotCount = 5;
    static constexpr float kFlipSeconds = 0.2f;

    SR_NONSERIALIZED_FIELD(sr::Ref<TextureList>, icons);
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lastIndex) = -1;
    SR_NONSERIALIZED_FIELD(bool, cycling) = true;
    SR_FIELD(sr::Ref<Panelkit::UITexture>, iconTexture);
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, finalIcon);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, tickSound);

    void Stop();
    static void BeginDraw();
    // Takes the slots' icons and shows the first.
    void Collect();

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(Stop);
    void Start() { StartCoroutine(CollectDelayed()); }
    void Update();
    sr::Coro CollectDelayed();
    void Flip();
};

// The cloud reminder's three-page screen and its answers.
class CloudReminderScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CloudReminderScreen, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

    SR_FIELD(GameObjectRef, firstPageItem);
    SR_FIELD(GameObjectRef, sharedItem);
    SR_FIELD(GameObjectRef, secondPageItemA);
    SR_FIELD(GameObjectRef, thirdPageItem);
    SR_FIELD(GameObjectRef, secondPageItemB);
    SR_FIELD(GameObjectRef, answeredMarker);

    static bool Open();
    void ShowFirstPage() { ShowPage(true, true, false, false, false); }
    void ShowSecondPage() { ShowPage(false, false, true, true, false); }
    void ShowThirdPage() { ShowPage(false, true, false, false, true); }
    // The reminder instance must exist.
    static void AnswerFirst();
    static void AnswerSecond();
    static void AnswerThird();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(ShowFirstPage);
    SR_METHOD(ShowSecondPage);
    SR_METHOD(ShowThirdPage);
    SR_STATIC_METHOD(AnswerFirst);
    SR_STATIC_METHOD(AnswerSecond);
    SR_STATIC_METHOD(AnswerThird);
    void OnEnable();
    void ShowPage(bool first, bool shared, bool secondA, bool secondB, bool third);
};

}  // namespace Game
