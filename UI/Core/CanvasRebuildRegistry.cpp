#include "UI/Core/CanvasRebuildRegistry.h"

#include <string>

#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Object.h"

namespace OrvanEngine::UI {

namespace {

IRebuildElement* AsElement(const sr::Ref<System::Object>& object) { return dynamic_cast<IRebuildElement*>(object.get()); }

std::string TextOf(const sr::Ref<System::Object>& object) {
    return object ? sr::ToUtf8(object->ToString().get()) : std::string("null");
}

// Null is invalid; an engine object must still be there; any other script
// object is valid.
bool ObjectValidForUpdate(const sr::Ref<System::Object>& object) {
    if (!object.get()) return false;
    if (dynamic_cast<OrvanEngine::Object*>(object.get())) return object != nullptr;
    return true;
}

bool NullOrDestroyed(const sr::Ref<System::Object>& object) {
    IRebuildElement* element = AsElement(object);
    return !element || element->IsDestroyed();
}

int32_t ParentCount(const sr::Ref<Transform>& transform) {
    if (!transform) return 0;
    int32_t count = 0;
    for (sr::Ref<Transform> parent = transform->get_parent(); parent; parent = parent->get_parent()) ++count;
    return count;
}

int32_t SortLayoutList(const sr::Ref<System::Object>& a, const sr::Ref<System::Object>& b) {
    return ParentCount(AsElement(a)->get_transform()) - ParentCount(AsElement(b)->get_transform());
}

void PerformUpdateOfTheRegistry() { CanvasRebuildRegistry::instance().PerformUpdate(); }

}  // namespace

sr::Ref<System::Object> ElementObject(IRebuildElement* element) {
    return sr::Ref<System::Object>(element ? dynamic_cast<System::Object*>(element) : nullptr);
}

CanvasRebuildRegistry& CanvasRebuildRegistry::instance() {
    static CanvasRebuildRegistry* registry = new CanvasRebuildRegistry();
    return *registry;
}

CanvasRebuildRegistry::CanvasRebuildRegistry() {
    Canvas::add_canvasesWillRender(Canvas::WillRenderCanvases::FromFunction(&PerformUpdateOfTheRegistry));
}

void CanvasRebuildRegistry::RegisterCanvasElementForLayoutRebuild(IRebuildElement* element) {
    instance().m_LayoutRebuildQueue.AddUnique(ElementObject(element));
}

void CanvasRebuildRegistry::RegisterCanvasElementForGraphicRebuild(IRebuildElement* element) {
    CanvasRebuildRegistry& self = instance();
    const sr::Ref<System::Object> object = ElementObject(element);
    if (self.m_PerformingGraphicUpdate) {
        Debug::LogError(sr::Str("A graphic rebuild of " + TextOf(object) +
                                " was asked for while the graphic rebuilds run; it is refused."));
        return;
    }
    self.m_GraphicRebuildQueue.AddUnique(object);
}

void CanvasRebuildRegistry::UnregisterCanvasElementForRebuild(IRebuildElement* element) {
    CanvasRebuildRegistry& self = instance();
    const sr::Ref<System::Object> object = ElementObject(element);
    auto refused = [&] {
        Debug::LogError(sr::Str(TextOf(object) + " cannot leave a rebuild queue while that queue is being rebuilt."));
    };
    if (self.m_PerformingLayoutUpdate) refused();
    else self.m_LayoutRebuildQueue.Remove(object);
    if (self.m_PerformingGraphicUpdate) refused();
    else self.m_GraphicRebuildQueue.Remove(object);
}

bool CanvasRebuildRegistry::InGraphicQueue(IRebuildElement* element) const {
    return m_GraphicRebuildQueue.Contains(ElementObject(element));
}

bool CanvasRebuildRegistry::InLayoutQueue(IRebuildElement* element) const {
    return m_LayoutRebuildQueue.Contains(ElementObject(element));
}

void CanvasRebuildRegistry::RunPhases(Queue& queue, RebuildPhase first, RebuildPhase last) {
    for (int32_t phase = int32_t(first); phase <= int32_t(last); ++phase) {
        // The count is read again for every element: an element queued by a
        // rebuild of this pass is reached in this phase.
        for (int32_t i = 0; i < queue.Count(); ++i) {
            const sr::Ref<System::Object> object = queue[i];
            if (!ObjectValidForUpdate(object)) continue;
            IRebuildElement* element = AsElement(object);
            try {
                element->Rebuild(RebuildPhase(phase));
            } catch (const sr::ScriptError& error) {
                sr::Ref<Transform> context;
                try {
                    context = element->get_transform();
                } catch (const sr::ScriptError&) {
                }
                Debug::LogException(sr::Ref<System::Exception>(error.Exception()), sr::Ref<OrvanEngine::Object>(context));
            }
        }
    }
}

void CanvasRebuildRegistry::PerformUpdate() {
    m_LayoutRebuildQueue.RemoveAll(&NullOrDestroyed);
    m_GraphicRebuildQueue.RemoveAll(&NullOrDestroyed);

    m_PerformingLayoutUpdate = true;
    m_LayoutRebuildQueue.Sort(&SortLayoutList);
    RunPhases(m_LayoutRebuildQueue, RebuildPhase::BeforeLayout, RebuildPhase::AfterLayout);
    m_LayoutRebuildQueue.Clear();

    m_PerformingLayoutUpdate = false;
    m_PerformingGraphicUpdate = true;
    RunPhases(m_GraphicRebuildQueue, RebuildPhase::BeforeRender, RebuildPhase::LateBeforeRender);
    m_GraphicRebuildQueue.Clear();
    m_PerformingGraphicUpdate = false;
}

void CanvasRebuildRegistry::Reset() {
    m_LayoutRebuildQueue.Clear();
    m_GraphicRebuildQueue.Clear();
    m_PerformingLayoutUpdate = false;
    m_PerformingGraphicUpdate = false;
}

}  // namespace OrvanEngine::UI
