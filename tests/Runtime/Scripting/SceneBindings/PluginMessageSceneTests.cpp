// Plugin messages reach the scripts of the scene by object name and path.
#include <string>
#include <vector>

#include "tests/Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Player/PluginMessageQueue.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

namespace {

using OrvanEngine::GameObject;
using scenetest::NativeReceiver;
using sr::Str;

class PluginMessageScene : public scenetest::SceneFixture {};

TEST_F(PluginMessageScene, MessagesReachTheNamedObjectsScriptWithTheirText) {
    sr::Ref<GameObject> root = GameObject::Create(Str("PlugIns"));
    sr::Ref<GameObject> child = GameObject::Create(Str("Banner"));
    child->get_transform()->set_parent(root->get_transform());
    sr::Ref<NativeReceiver> onRoot = root->AddComponent<NativeReceiver>();
    sr::Ref<NativeReceiver> onChild = child->AddComponent<NativeReceiver>();
    ASSERT_TRUE(onRoot != nullptr);
    ASSERT_TRUE(onChild != nullptr);

    LogCapture log;
    PluginSendMessage("PlugIns", "OnNative", "signed in");
    PluginSendMessage("PlugIns/Banner", "OnNative", "");
    PluginSendMessage("/Banner", "OnNative", "not a root");
    PluginSendMessage("Missing", "OnNative", "x");
    PluginSendMessage("PlugIns", "OnAbsent", "x");
    SendMessage(GetPluginMessageQueue());

    EXPECT_EQ(onRoot->received, (std::vector<std::string>{"signed in"}));
    EXPECT_EQ(onChild->received, (std::vector<std::string>{""}));
    EXPECT_EQ(log.Output(),
              "SendMessage: object /Banner not found!\n"
              "SendMessage: object Missing not found!\n"
              "SendMessage: object PlugIns does not have receiver for function OnAbsent!\n");
    EXPECT_EQ(GetPluginMessageQueue().GetCount(), 0u);

    OrvanEngine::Object::DestroyImmediate(root);
}

}  // namespace
