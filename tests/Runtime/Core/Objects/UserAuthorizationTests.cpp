// The user authorization record: replies, the pending operation and the
// dialog the GUI asks for.
#include <gtest/gtest.h>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/UserAuthorization.h"
#include "Runtime/Core/Support/FakeScriptingHooks.h"
#include "Runtime/Core/Web/PreloadManager.h"

namespace {

class PendingReply final : public AsyncOperation {
public:
    explicit PendingReply(int* completions) : m_Completions(completions) {}
    ~PendingReply() override { ++*m_Completions; }  // released: counted twice in all

private:
    int* m_Completions;
};

TEST(UserAuthorization, RepliesGrantTheRequestedKindsOnlyWhenGranted) {
    EXPECT_EQ(GetUserAuthorizationGrantedMode(), 3);
    EXPECT_EQ(GetUserAuthorizationRequestMode(), 0);

    int events = 0;
    auto* refused = new PendingReply(&events);
    refused->SetCompletion([](Object*, void* data) { ++*static_cast<int*>(data); }, 0, &events);
    RequestUserAuthorization(4, refused);
    EXPECT_EQ(GetUserAuthorizationRequestMode(), 4);
    ReplyToUserAuthorizationRequest(false, true);
    EXPECT_EQ(events, 2);  // completed, then released
    EXPECT_EQ(GetUserAuthorizationRequestMode(), 0);
    EXPECT_EQ(GetUserAuthorizationGrantedMode(), 3);

    RequestUserAuthorization(8, nullptr);
    ReplyToUserAuthorizationRequest(true, false);
    EXPECT_EQ(GetUserAuthorizationGrantedMode(), 11);
    EXPECT_EQ(GetUserAuthorizationRequestMode(), 0);
}

TEST(UserAuthorization, TheDialogExistsOnlyWhileSomethingIsRequested) {
    CoreTest::FakeScriptingHooks hooks;
    CoreTest::FakeScriptClass dialogClass{"UserAuthorizationDialog"};
    Object* asset = Object::CreateByClassID(kClassScriptAsset);
    hooks.assets[asset] = CoreTest::FakeScriptAsset{&dialogClass};

    EXPECT_EQ(GetUserAuthorizationDialog(), nullptr);  // nothing requested: no dialog made
    RequestUserAuthorization(16, nullptr);
    ScriptBehaviour* dialog = GetUserAuthorizationDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(hooks.GetScriptClass(*dialog), &dialogClass);
    Orvan::GameObject& go = dialog->GetGameObject();
    EXPECT_STREQ(go.GetName(), "");
    EXPECT_EQ(go.GetHideFlags(), 1);
    EXPECT_EQ(go.GetComponentClassIDAtIndex(0), kClassTransform);
    EXPECT_EQ(GetUserAuthorizationDialog(), dialog);  // the same one on every event
    const int goID = go.GetInstanceID();

    ReplyToUserAuthorizationRequest(false, false);
    EXPECT_EQ(GetUserAuthorizationDialog(), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(goID), nullptr);
    DestroySingleObject(asset);
}

}  // namespace
