#include "tests/UI/UILibraryTestClasses.h"

#include "ScriptAPI/GameObject.h"
#include "tests/UI/ControlTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

namespace uilib {

std::vector<std::string>& Journal() {
    static auto* journal = new std::vector<std::string>();
    return *journal;
}

sr::Ref<ProbeElement> ProbeElement::Make(std::string name, sr::Ref<OrvanEngine::Transform> transform) {
    sr::Ref<ProbeElement> element = sr::New<ProbeElement>();
    element->name = std::move(name);
    element->m_Transform = std::move(transform);
    return element;
}

void ProbeElement::Rebuild(OrvanEngine::UI::RebuildPhase phase) {
    Journal().push_back(name + ":" + std::to_string(int(phase)));
    if (action && phase == actionPhase) action();
}

std::vector<OrvanEngine::UIVertex>& VertexSpy::Seen() {
    static auto* seen = new std::vector<OrvanEngine::UIVertex>();
    return *seen;
}

std::string TextLike::Name() { return sr::ToUtf8(get_gameObject()->get_name().get()); }
std::string ProbeGroup::Name() { return sr::ToUtf8(get_gameObject()->get_name().get()); }

sr::Image* RegisterImage_UILibraryTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("UILibraryTest");
        i->Add<ITestMarker>();
        i->Add<ListenerBase>();
        i->Add<HookProbe>();
        i->Add<ProbeElement>();
        i->Add<TestGraphic>();
        i->Add<OtherGraphic>();
        i->Add<TextLike>();
        i->Add<ProbeGroup>();
        i->Add<VertexSpy>();
        AddControlTestClasses(*i);
        return i;
    }();
    return image;
}

}  // namespace uilib
