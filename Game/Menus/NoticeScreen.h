#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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

}  // namespace Game
