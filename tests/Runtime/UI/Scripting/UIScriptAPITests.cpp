// The script classes of rect transforms, canvases and canvas renderers on
// live wrappers, with the script runtime and the engine started as the
// player starts them.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/Array.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Scripting/UIScriptingModule.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UIInternalCalls.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment =
    scriptingtest::AddEngineScriptEnvironment({.module = &RegisterUIScriptingModule});

template <class T>
T* Wrap(Object* object) {
    return static_cast<T*>(GetOrCreateScriptingWrapper(object));
}

class UIScriptAPI : public ::testing::Test {
protected:
    void TearDown() override {
        // By instance ID: destroying a parent destroys its children first.
        for (int id : made)
            if (Object* o = Object::FindLoadedObject(id)) DestroyObjectWithChecks(o, true);
    }
    Orvan::GameObject* Make(const char* name, std::initializer_list<const char*> components) {
        Orvan::GameObject* gameObject = CreateGameObjectWithComponents(name, components);
        made.push_back(gameObject->GetInstanceID());
        return gameObject;
    }
    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    std::vector<int> made;  // instance IDs
};

TEST_F(UIScriptAPI, EveryCallIsRegistered) {
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(OrvanEngine::UIInternalCallNames()), std::vector<std::string>{});
}

TEST_F(UIScriptAPI, ArrayVerticesAreLimitedToTheArrayAndANegativeCountIsRefused) {
    Orvan::GameObject* go = Make("element", {"RectTransform", "CanvasRenderer"});
    auto* native = static_cast<UI::CanvasRenderer*>(go->FindComponentOfExactClass(kClassCanvasRenderer));
    auto* renderer = Wrap<OrvanEngine::CanvasRenderer>(native);
    ASSERT_NE(renderer, nullptr);
    sr::Ref<sr::Array<OrvanEngine::UIVertex>> vertices = sr::Array<OrvanEngine::UIVertex>::New(40);
    renderer->SetVertices(vertices, 100);
    EXPECT_EQ(native->GetVertexCount(), 40);
    const std::string thrown = scriptingtest::Thrown([&] { renderer->SetVertices(vertices, -1); });
    EXPECT_NE(thrown.find("ArgumentException"), std::string::npos) << thrown;
    EXPECT_EQ(native->GetVertexCount(), 40);
    renderer->SetVertices(vertices, 65536);  // above the limit: a warning and no vertices
    EXPECT_EQ(native->GetVertexCount(), 0);
}

TEST_F(UIScriptAPI, EdgeInsetAndSizeAtTheTop) {
    Orvan::GameObject* go = Make("element", {"RectTransform"});
    auto* rect = Wrap<OrvanEngine::RectTransform>(&go->GetTransform());
    rect->SetEdgeInsetAndSize(OrvanEngine::RectTransform::Top, 10.f, 50.f);
    EXPECT_EQ(rect->get_anchorMin().y, 1.f);
    EXPECT_EQ(rect->get_anchorMax().y, 1.f);
    EXPECT_EQ(rect->get_sizeDelta().y, 50.f);
    EXPECT_EQ(rect->get_anchoredPosition().y, -35.f);
}

TEST_F(UIScriptAPI, ParentOnARectTransformWarnsAndReparents) {
    Orvan::GameObject* parent = Make("parent", {"RectTransform"});
    Orvan::GameObject* child = Make("child", {"RectTransform"});
    auto* rect = Wrap<OrvanEngine::RectTransform>(&child->GetTransform());
    scriptingtest::LogRecorder log;
    rect->set_parent(sr::Ref<OrvanEngine::Transform>(Wrap<OrvanEngine::Transform>(&parent->GetTransform())));
    EXPECT_EQ(log.With("RectTransform").size(), 1u);
    EXPECT_EQ(child->GetTransform().GetParent(), &parent->GetTransform());
}

int s_WillRender = 0;

TEST_F(UIScriptAPI, SendWillRenderCanvasesResolvesWithoutACanvas) {
    scriptingtest::LogRecorder log;
    ScriptStaticCall("OrvanEngine", "Canvas", "SendWillRenderCanvases").Invoke();
    EXPECT_TRUE(log.entries.empty());
    auto handler = OrvanEngine::Canvas::WillRenderCanvases::FromFunction(+[] { ++s_WillRender; });
    OrvanEngine::Canvas::add_canvasesWillRender(handler);
    ScriptStaticCall("OrvanEngine", "Canvas", "SendWillRenderCanvases").Invoke();
    OrvanEngine::Canvas::remove_canvasesWillRender(handler);
    EXPECT_EQ(s_WillRender, 1);
}

std::vector<OrvanEngine::RectTransform*> s_Reapplied;

// The native rect transform hands itself to the script side's handlers as
// it is deactivated; an object gone before the call is made goes as null.
TEST_F(UIScriptAPI, DeactivationAsksTheScriptSideToReapplyDrivenProperties) {
    Orvan::GameObject* go = Make("element", {"RectTransform"});
    auto* rect = Wrap<OrvanEngine::RectTransform>(&go->GetTransform());
    using Handler = OrvanEngine::RectTransform::ReapplyDrivenProperties;
    auto handler = Handler::FromFunction(+[](sr::Ref<OrvanEngine::RectTransform> driven) {
        s_Reapplied.push_back(driven.get());
    });
    OrvanEngine::RectTransform::add_reapplyDrivenProperties(handler);
    go->Deactivate();
    ASSERT_EQ(s_Reapplied.size(), 1u);
    EXPECT_EQ(s_Reapplied[0], rect);

    Orvan::GameObject* gone = CreateGameObjectWithComponents("gone", {"RectTransform"});
    ScriptStaticCall call("OrvanEngine", "RectTransform", "SendReapplyDrivenProperties");
    call.AddObject(&gone->GetTransform());
    DestroyObjectWithChecks(gone, true);
    s_Reapplied.clear();
    call.Invoke();
    OrvanEngine::RectTransform::remove_reapplyDrivenProperties(handler);
    ASSERT_EQ(s_Reapplied.size(), 1u);
    EXPECT_EQ(s_Reapplied[0], nullptr);
}

}  // namespace
