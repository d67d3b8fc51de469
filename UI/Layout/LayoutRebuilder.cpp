#include "UI/Layout/LayoutRebuilder.h"

#include "ScriptAPI/Behaviour.h"
#include "UI/Core/Pools.h"
#include "UI/Layout/LayoutInterfaces.h"

namespace OrvanEngine::UI {

namespace {

bool Disabled(const sr::Ref<Component>& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    return behaviour && !behaviour->get_isActiveAndEnabled();
}

void StripDisabledBehavioursFromList(ListOfRefs<Component>& list) {
    for (int32_t i = list.Count(); i-- > 0;)
        if (Disabled(list[i])) list.RemoveAt(i);
}

template <class I>
bool HasEnabled(const sr::Ref<RectTransform>& rect) {
    if (rect == nullptr) return false;
    PooledComponents list;
    GetComponentsOf<I>(*rect, list.get());
    StripDisabledBehavioursFromList(*list);
    return list->Count() > 0;
}

sr::Ref<RectTransform> RectParent(const sr::Ref<RectTransform>& rect) {
    return Object::As<RectTransform>(rect->get_parent());
}

sr::Ref<RectTransform> RectChild(const sr::Ref<RectTransform>& rect, int32_t i) {
    return Object::As<RectTransform>(rect->GetChild(i));
}

// Children's inputs before their parent's, in component order.
void PerformLayoutCalculation(const sr::Ref<RectTransform>& rect, void (*action)(ILayoutElement&)) {
    if (rect == nullptr) return;
    PooledComponents list;
    GetComponentsOf<ILayoutElement>(*rect, list.get());
    StripDisabledBehavioursFromList(*list);
    if (list->Count() == 0) return;
    for (int32_t i = 0, n = rect->get_childCount(); i < n; ++i) PerformLayoutCalculation(RectChild(rect, i), action);
    for (int32_t i = 0; i < list->Count(); ++i) action(*AsInterface<ILayoutElement>((*list)[i]));
}

// Self-sizing controllers, then the others, then the children.
void PerformLayoutControl(const sr::Ref<RectTransform>& rect, void (*action)(ILayoutController&)) {
    if (rect == nullptr) return;
    PooledComponents list;
    GetComponentsOf<ILayoutController>(*rect, list.get());
    StripDisabledBehavioursFromList(*list);
    if (list->Count() == 0) return;
    for (int32_t i = 0; i < list->Count(); ++i)
        if (AsInterface<ILayoutSelfController>((*list)[i])) action(*AsInterface<ILayoutController>((*list)[i]));
    for (int32_t i = 0; i < list->Count(); ++i)
        if (!AsInterface<ILayoutSelfController>((*list)[i])) action(*AsInterface<ILayoutController>((*list)[i]));
    for (int32_t i = 0, n = rect->get_childCount(); i < n; ++i) PerformLayoutControl(RectChild(rect, i), action);
}

void ReapplyHandler(sr::Ref<RectTransform> driven) { LayoutRebuilder::ReapplyDrivenProperties(std::move(driven)); }

}  // namespace

void LayoutRebuilder::Subscribe() {
    static const bool subscribed = [] {
        RectTransform::add_reapplyDrivenProperties(RectTransform::ReapplyDrivenProperties::FromFunction(&ReapplyHandler));
        return true;
    }();
    (void)subscribed;
}

void LayoutRebuilder::ReapplyDrivenProperties(sr::Ref<RectTransform> driven) { MarkLayoutForRebuild(driven); }

void LayoutRebuilder::MarkLayoutForRebuild(const sr::Ref<RectTransform>& rect) {
    if (rect == nullptr) return;
    sr::Ref<RectTransform> root = rect;
    for (;;) {
        sr::Ref<RectTransform> parent = RectParent(root);
        if (!HasEnabled<ILayoutGroup>(parent)) break;
        root = parent;
    }
    if (root.get() == rect.get() && !HasEnabled<ILayoutController>(rect)) return;
    MarkLayoutRootForRebuild(root);
}

void LayoutRebuilder::MarkLayoutRootForRebuild(const sr::Ref<RectTransform>& root) {
    if (root == nullptr) return;
    sr::Ref<LayoutRebuilder> request = sr::New<LayoutRebuilder>();
    request->m_ToRebuild = root;
    request->m_CachedHash = root->GetHashCode();
    CanvasRebuildRegistry::RegisterCanvasElementForLayoutRebuild(request.get());
}

void LayoutRebuilder::Rebuild(RebuildPhase phase) {
    if (phase != RebuildPhase::Layout) return;
    PerformLayoutCalculation(m_ToRebuild, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(m_ToRebuild, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    PerformLayoutCalculation(m_ToRebuild, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    PerformLayoutControl(m_ToRebuild, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

bool LayoutRebuilder::Equals(const System::Object* other) const {
    const auto* request = dynamic_cast<const LayoutRebuilder*>(other);
    return request && request->m_ToRebuild.get() == m_ToRebuild.get();
}

sr::Ref<System::String> LayoutRebuilder::ToString() const {
    return sr::Str("Layout rebuild of " + (m_ToRebuild.get() ? sr::ToUtf8(m_ToRebuild->ToString().get()) : "null"));
}

}  // namespace OrvanEngine::UI
