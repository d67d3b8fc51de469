#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Support/FakeScriptingHooks.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Support/StartupRecord.h"
#include "Runtime/Core/Support/TestObjects.h"

namespace {

using CoreTest::MeshFilter;
using Orvan::GameObject;

TEST(EngineMessages, IndicesFollowTheByteOrderOfAllNames) {
    const MessageHandlerRegistry* registry = GetMessageHandlerRegistry();
    ASSERT_NE(registry, nullptr);
    ASSERT_TRUE(registry->IsResolved());
    EXPECT_EQ(registry->GetMessageCount(), 60);
    const struct {
        const MessageIdentifier* message;
        int index;
    } cases[] = {
        {&kForceRecreateCollider, 0}, {&kOnCollisionEnter, 12},   {&kOnCollisionEnter2D, 13},
        {&kOnDidAddComponent, 20},    {&kOnTransformChanged, 47}, {&kShiftLightmapIndex, 59},
        {&kOnDestroyedComponent, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.message->messageIndex, c.index) << c.message->name;
        if (c.index >= 0) {
            EXPECT_STREQ(registry->GetMessageName(c.index), c.message->name);
        }
    }
    EXPECT_EQ(registry->FindMessageIndex("OnDestroyedComponent"), -1);
    EXPECT_EQ(registry->GetMessageParameterClass(kOnDidAddComponent.messageIndex), kClassComponent);
    // The built-ins are consistent: start-up reported no conflict.
    for (const std::string& m : CoreTest::GetStartupRecord().messages)
        EXPECT_EQ(m.find("conflicting"), std::string::npos) << m;
}

TEST(EngineMessages, ARegisteredHandlerWithAnotherKindIsDroppedAndReported) {
    const std::vector<std::string>& startup = CoreTest::GetStartupRecord().messages;
    const std::string expected =
        "The message: OnLayersChanged in the class with classID: 41 uses a parameter type that is different from "
        "the message's parameter type: 100001 != 0.";
    EXPECT_EQ(std::count(startup.begin(), startup.end(), expected), 1);
    EXPECT_FALSE(GetMessageHandlerRegistry()->CanHandleMessage(kClassOcclusionPortal, kOnLayersChanged.messageIndex));

    GameObject* go = CoreTest::NewGameObject("portal", {kClassOcclusionPortal});
    CoreTest::PlaceholderHandlerLog().clear();
    go->SetLayer(3);
    EXPECT_TRUE(CoreTest::PlaceholderHandlerLog().empty());
    CoreTest::DestroyHierarchy(go);
}

TEST(EngineMessages, SendingDeliversInComponentOrderAndNothingForUnindexedMessages) {
    GameObject* go = CoreTest::NewGameObject("go", {kClassMeshFilter, kClassMeshFilter});
    auto* first = static_cast<MeshFilter*>(go->GetComponentAtIndex(1));
    auto* second = static_cast<MeshFilter*>(go->GetComponentAtIndex(2));
    first->messages.clear();
    second->messages.clear();
    std::vector<MeshFilter*> order;
    first->onMessage = [&](MeshFilter& f, const MessageIdentifier&, MessageData&) { order.push_back(&f); };
    second->onMessage = first->onMessage;

    MessageData pause = MessageData::Bool(true);
    go->SendMessage(kOnApplicationPause, pause);
    EXPECT_EQ(order, (std::vector<MeshFilter*>{first, second}));

    go->SendMessage(kOnDestroyedComponent);
    EXPECT_EQ(first->messages, std::vector<std::string>{"OnApplicationPause"});

    // One object alone, by the class of its object word.
    SendMessageToComponent(second, kOnApplicationPause, pause);
    EXPECT_EQ(second->messages.size(), 2u);
    CoreTest::DestroyHierarchy(go);
}

TEST(EngineMessages, AComponentAddedByAHandlerGetsTheSameMessage) {
    GameObject* go = CoreTest::NewGameObject("go", {kClassMeshFilter});
    auto* first = static_cast<MeshFilter*>(go->GetComponentAtIndex(1));
    MeshFilter* added = nullptr;
    first->onMessage = [&](MeshFilter& f, const MessageIdentifier& m, MessageData&) {
        if (m.messageIndex != kOnApplicationPause.messageIndex || added) return;
        added = CoreTest::CreateObject<MeshFilter>();
        f.GetGameObject().AddComponentInternal(added);
    };
    MessageData pause = MessageData::Bool(false);
    go->SendMessage(kOnApplicationPause, pause);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->messages.back(), "OnApplicationPause");
    CoreTest::DestroyHierarchy(go);
}

// "OnTransformChanged" goes to receivers kept per game object; every change
// of the list, before or during a send, must leave it delivering exactly as
// the list-order walk other messages take.
TEST(EngineMessages, TransformNoticesReachTheReceiversTheListOrderWalkReaches) {
    for (const MessageIdentifier* message : {&kOnApplicationPause, &kOnTransformChanged}) {
        SCOPED_TRACE(message->name);
        GameObject* go = CoreTest::NewGameObject("go", {kClassMeshFilter, kClassMeshFilter, kClassMeshFilter});
        std::vector<std::string> heard;
        std::function<void(MeshFilter&)> during;
        const auto listen = [&](MeshFilter* f, const char* tag) {
            f->tag = tag;
            f->onMessage = [&, message](MeshFilter& self, const MessageIdentifier& m, MessageData&) {
                if (m.messageIndex != message->messageIndex) return;
                heard.push_back(self.tag);
                if (during) during(self);
            };
        };
        const char* const tags[] = {"a", "b", "c"};
        for (int i = 1; i <= 3; ++i) listen(static_cast<MeshFilter*>(go->GetComponentAtIndex(i)), tags[i - 1]);
        const auto send = [&] {
            heard.clear();
            MessageData data = MessageData::Int(1);
            go->SendMessage(*message, data);
            return heard;
        };
        using Heard = std::vector<std::string>;
        EXPECT_EQ(send(), (Heard{"a", "b", "c"}));
        EXPECT_EQ(send(), (Heard{"a", "b", "c"}));

        // The first receiver removes the second: the walk goes on with the
        // entry that moved into its place.
        auto* second = static_cast<MeshFilter*>(go->GetComponentAtIndex(2));
        during = [&](MeshFilter& self) {
            if (self.tag == "a") go->RemoveComponentAtIndex(2);
        };
        EXPECT_EQ(send(), (Heard{"a", "c"}));
        during = nullptr;
        EXPECT_EQ(send(), (Heard{"a", "c"}));

        // Added between sends, and by a handler during one: both hear it.
        go->AddComponentInternal(second);
        EXPECT_EQ(send(), (Heard{"a", "c", "b"}));
        auto* late = CoreTest::CreateObject<MeshFilter>();
        listen(late, "late");
        during = [&](MeshFilter& self) {
            if (self.tag == "c" && go->GetComponentIndex(late) < 0) go->AddComponentInternal(late);
        };
        EXPECT_EQ(send(), (Heard{"a", "c", "b", "late"}));
        during = nullptr;

        // Entries reordered through the list itself.
        GameObject::Container& list = go->GetComponentContainerInternal();
        std::swap(list[1], list[3]);
        EXPECT_EQ(send(), (Heard{"b", "c", "a", "late"}));
        CoreTest::DestroyHierarchy(go);
    }
}

TEST(EngineMessages, HandlersAreInheritedFromTheNearestBase) {
    GameObject* go = CoreTest::NewGameObject("renderers", {kClassMeshRenderer, kClassParticleRenderer});
    CoreTest::PlaceholderHandlerLog().clear();
    go->SendMessage(kOnBecameVisible);
    EXPECT_EQ(CoreTest::PlaceholderHandlerLog(),
              (std::vector<std::string>{"MeshRenderer:23", "Renderer:26"}));
    CoreTest::DestroyHierarchy(go);
}

TEST(EngineMessages, ScriptComponentsReceiveOnlyScriptMessagesTheyHaveMethodsFor) {
    CoreTest::FakeScriptingHooks hooks;
    GameObject* go = CoreTest::NewGameObject("scripted");
    auto* script = CoreTest::CreateObject<ScriptBehaviour>();
    hooks.scripts[script].methods = {"OnApplicationPause", "OnWillRenderObject"};
    go->AddComponentInternal(script);

    MessageData pause = MessageData::Bool(true);
    go->SendMessage(kOnApplicationPause, pause);
    go->SendMessage(kOnLayersChanged);  // not a script message
    go->SendMessage(kOnApplicationQuit);  // no method: the fake sees it and delivers nothing
    EXPECT_EQ(hooks.delivered, std::vector<std::string>{"OnApplicationPause"});

    // Option 0x4 messages skip a disabled script component.
    script->SetEnabled(false);
    go->SendMessage(kOnWillRenderObject);
    EXPECT_EQ(hooks.delivered.size(), 1u);
    script->SetEnabled(true);
    go->SendMessage(kOnWillRenderObject);
    EXPECT_EQ(hooks.delivered.back(), "OnWillRenderObject");

    // The class bit is set, but only a script with the method will handle it.
    EXPECT_TRUE(GetMessageHandlerRegistry()->CanHandleMessage(kClassScriptBehaviour, kOnApplicationQuit.messageIndex));
    EXPECT_FALSE(go->WillHandleMessage(kOnApplicationQuit));
    EXPECT_TRUE(go->WillHandleMessage(kOnApplicationPause));
    CoreTest::DestroyHierarchy(go);
}

// A registry of its own, over identifiers outside the engine's list.
MessageIdentifier Unlisted(const char* name, int options, int parameterClass, const char* scriptType = nullptr) {
    return MessageIdentifier(name, options, parameterClass, scriptType, MessageIdentifier::Unlisted{});
}

void NoteA(Object*, int, MessageData&) {}
void NoteB(Object*, int, MessageData&) {}

TEST(LocalRegistry, ConflictingDefinitionsKeepTheFirst) {
    MessageIdentifier a = Unlisted("Alpha", 1, 0);
    MessageIdentifier sameAgain = Unlisted("Alpha", 1, 0);
    MessageIdentifier otherOptions = Unlisted("Alpha", 0, 0);
    MessageIdentifier otherKind = Unlisted("Alpha", 1, 100000, "Type");
    MessageIdentifier b = Unlisted("Beta", 0, 0);
    MessageIdentifier hidden = Unlisted("Aardvark", 2, 0);
    MessageIdentifier* list[] = {&a, &sameAgain, &otherOptions, &otherKind, &b, &hidden};

    LogCapture log;
    MessageHandlerRegistry registry;
    registry.Initialize(list, 6);
    const std::string definitions =
        "There are conflicting definitions of the message: Alpha. The parameter of one message has to be the same "
        "across all definitions of that message.";
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"There are conflicting options of the message: Alpha",
                                                        definitions, definitions}));
    EXPECT_EQ(registry.GetMessageCount(), 2);
    EXPECT_EQ(registry.GetMessageParameterClass(0), 0);
    EXPECT_EQ(a.messageIndex, 0);
    EXPECT_EQ(otherKind.messageIndex, 0);
    EXPECT_EQ(b.messageIndex, 1);
    EXPECT_EQ(hidden.messageIndex, -1);
}

TEST(LocalRegistry, ResolutionFlattensTheTreeAndChecksKinds) {
    MessageIdentifier script = Unlisted("Scripted", 1, 0);
    MessageIdentifier native = Unlisted("Native", 0, 100000);
    MessageIdentifier* list[] = {&script, &native};
    MessageHandlerRegistry registry;
    registry.Initialize(list, 2);

    // Behaviour derives from Component; Light from Behaviour; Camera too.
    registry.RegisterMessageHandler(kClassComponent, native, &NoteA, 0);
    registry.RegisterMessageHandler(kClassLight, native, &NoteB, 100000);
    registry.RegisterMessageHandler(kClassCamera, native, &NoteB, 100001);
    registry.RegisterAllMessagesHandler(kClassBehaviour, &NoteA, nullptr);
    LogCapture log;
    registry.ResolveMessageHandlers();

    EXPECT_EQ(registry.GetClassCount(), kClassIDCount);
    EXPECT_TRUE(registry.CanHandleMessage(kClassTransform, native.messageIndex));
    EXPECT_TRUE(registry.CanHandleMessage(kClassLight, native.messageIndex));
    EXPECT_FALSE(registry.CanHandleMessage(kClassCamera, native.messageIndex));
    EXPECT_FALSE(registry.CanHandleMessage(kClassGameObject, native.messageIndex));
    // The generic handler takes only messages for scripts.
    EXPECT_TRUE(registry.CanHandleMessage(kClassSkybox, script.messageIndex));
    EXPECT_FALSE(registry.CanHandleMessage(kClassTransform, script.messageIndex));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{
                                  "The message: Native in the class with classID: 20 uses a parameter type that is "
                                  "different from the message's parameter type: 100001 != 100000."});
}

}  // namespace
