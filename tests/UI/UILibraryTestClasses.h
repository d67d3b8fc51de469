#pragma once
// Script classes of the test image "UILibraryTest".
#include <functional>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/CanvasGroup.h"
#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Core/MaskableGraphic.h"
#include "UI/Core/UIComponentBase.h"
#include "UI/Layout/LayoutInterfaces.h"

namespace uilib {

// What the probes saw, in order ("name:what").
std::vector<std::string>& Journal();

class ITestMarker {
    SR_INTERFACE_IN("UILibraryTest", ITestMarker);

public:
    virtual int32_t Mark() = 0;

protected:
    ~ITestMarker() = default;
};

// Methods for stored calls to find; Heard() is on the base so that a
// derived target finds it there.
class ListenerBase : public OrvanEngine::UI::UIComponentBase {
    SR_CLASS_IN("UILibraryTest", ListenerBase, OrvanEngine::UI::UIComponentBase);

public:
    void Heard() { Journal().push_back("heard"); }
    SR_METHOD(Heard);
};

// A component base that records the hooks it received, and takes the
// events' typed arguments.
class HookProbe : public ListenerBase, public ITestMarker {
    SR_CLASS_IN("UILibraryTest", HookProbe, ListenerBase);
    SR_IMPLEMENTS(ITestMarker);

public:
    int32_t Mark() override { return 7; }
    void TakeInt(int32_t value) { Journal().push_back("int " + std::to_string(value)); }
    void TakeFloat(float value) { Journal().push_back("float " + std::to_string(value)); }
    void Ping() { Journal().push_back("ping"); }
    SR_METHOD(TakeInt);
    SR_METHOD(TakeFloat);
    SR_METHOD(Ping);
    SR_NONSERIALIZED_FIELD(int32_t, enables) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, dimensionChanges) = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnRectTransformDimensionsChange() override { ++dimensionChanges; }
    SR_METHOD(OnEnable);
    SR_METHOD(OnRectTransformDimensionsChange);
};

// A queued element that writes "name:phase" for each rebuild, and runs an
// optional action in one phase.
class ProbeElement final : public System::Object, public OrvanEngine::UI::IRebuildElement {
    SR_CLASS_IN("UILibraryTest", ProbeElement, System::Object);
    SR_IMPLEMENTS(OrvanEngine::UI::IRebuildElement);

public:
    static sr::Ref<ProbeElement> Make(std::string name, sr::Ref<OrvanEngine::Transform> transform);
    void Rebuild(OrvanEngine::UI::RebuildPhase phase) override;
    sr::Ref<OrvanEngine::Transform> get_transform() override { return m_Transform; }
    bool IsDestroyed() override { return m_Transform == nullptr; }

    std::string name;
    OrvanEngine::UI::RebuildPhase actionPhase = OrvanEngine::UI::RebuildPhase::Layout;
    std::function<void()> action;

private:
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Transform>, m_Transform);
};

// A maskable graphic drawing the default quad, with a recorder of the
// geometry and material updates.
class TestGraphic : public OrvanEngine::UI::MaskableGraphic {
    SR_CLASS_IN("UILibraryTest", TestGraphic, OrvanEngine::UI::MaskableGraphic);

public:
    void UpdateGeometry() override {
        Journal().push_back("geometry");
        MaskableGraphic::UpdateGeometry();
    }
    void UpdateMaterial() override {
        Journal().push_back("material");
        MaskableGraphic::UpdateMaterial();
    }
};

// A second graphic class for the one-graphic-per-object rule.
class OtherGraphic final : public OrvanEngine::UI::Graphic {
    SR_CLASS_IN("UILibraryTest", OtherGraphic, OrvanEngine::UI::Graphic);
};

// A text-like layout element: priority 0, preferred width 120.
class TextLike final : public OrvanEngine::UI::UIComponentBase, public OrvanEngine::UI::ILayoutElement {
    SR_CLASS_IN("UILibraryTest", TextLike, OrvanEngine::UI::UIComponentBase);
    SR_IMPLEMENTS(OrvanEngine::UI::ILayoutElement);

public:
    void CalculateLayoutInputHorizontal() override { Journal().push_back(Name() + ":inputH"); }
    void CalculateLayoutInputVertical() override { Journal().push_back(Name() + ":inputV"); }
    float get_minWidth() override { return minWidth; }
    float get_preferredWidth() override { return preferredWidth; }
    float get_flexibleWidth() override { return -1; }
    float get_minHeight() override { return -1; }
    float get_preferredHeight() override { return -1; }
    float get_flexibleHeight() override { return -1; }
    int32_t get_layoutPriority() override { return 0; }
    SR_NONSERIALIZED_FIELD(float, minWidth) = -1;
    SR_NONSERIALIZED_FIELD(float, preferredWidth) = 120;

private:
    std::string Name();
};

// A layout group that is an element too, recording its passes.
class ProbeGroup final : public OrvanEngine::UI::UIComponentBase,
                         public OrvanEngine::UI::ILayoutElement,
                         public OrvanEngine::UI::ILayoutGroup {
    SR_CLASS_IN("UILibraryTest", ProbeGroup, OrvanEngine::UI::UIComponentBase);
    SR_IMPLEMENTS(OrvanEngine::UI::ILayoutElement);
    SR_IMPLEMENTS(OrvanEngine::UI::ILayoutController);
    SR_IMPLEMENTS(OrvanEngine::UI::ILayoutGroup);

public:
    void CalculateLayoutInputHorizontal() override { Journal().push_back(Name() + ":inputH"); }
    void CalculateLayoutInputVertical() override { Journal().push_back(Name() + ":inputV"); }
    void SetLayoutHorizontal() override { Journal().push_back(Name() + ":setH"); }
    void SetLayoutVertical() override { Journal().push_back(Name() + ":setV"); }
    float get_minWidth() override { return -1; }
    float get_preferredWidth() override { return -1; }
    float get_flexibleWidth() override { return -1; }
    float get_minHeight() override { return -1; }
    float get_preferredHeight() override { return -1; }
    float get_flexibleHeight() override { return -1; }
    int32_t get_layoutPriority() override { return 0; }

private:
    std::string Name();
};

// Copies the vertices it is handed after the modifiers before it.
class VertexSpy final : public OrvanEngine::UI::UIComponentBase, public OrvanEngine::UI::IVertexModifier {
    SR_CLASS_IN("UILibraryTest", VertexSpy, OrvanEngine::UI::UIComponentBase);
    SR_IMPLEMENTS(OrvanEngine::UI::IVertexModifier);

public:
    static std::vector<OrvanEngine::UIVertex>& Seen();
    void ModifyVertices(OrvanEngine::UI::VertexList& vertices) override {
        Seen().assign(vertices.begin(), vertices.end());
    }
};

}  // namespace uilib
