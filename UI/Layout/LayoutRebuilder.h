#pragma once
#include <cstdint>

#include "ScriptAPI/RectTransform.h"
#include "UI/Core/CanvasRebuildRegistry.h"

namespace OrvanEngine::UI {

// A request to lay out the subtree under one layout root in the registry's
// layout phase: sizes then placement, horizontally, then vertically. Two
// requests for one rectangle are equal, so one is queued per root.
class LayoutRebuilder final : public System::Object, public IRebuildElement {
    SR_CLASS_IN("OrvanEngine.UI", LayoutRebuilder, System::Object);
    SR_IMPLEMENTS(IRebuildElement);

public:
    // Queues a rebuild of the layout that holds rect: the topmost ancestor
    // reached through valid layout groups, or rect itself when it has a
    // controller of its own.
    static void MarkLayoutForRebuild(const sr::Ref<RectTransform>& rect);
    // Subscribed to the rect transforms' reapply notification.
    static void ReapplyDrivenProperties(sr::Ref<RectTransform> driven);
    // Joins that notification, once.
    static void Subscribe();

    void Rebuild(RebuildPhase phase) override;
    sr::Ref<Transform> get_transform() override { return m_ToRebuild; }
    bool IsDestroyed() override { return m_ToRebuild == nullptr; }
    bool Equals(const System::Object* other) const override;
    int32_t GetHashCode() const override { return m_CachedHash; }
    sr::Ref<System::String> ToString() const override;

private:
    static void MarkLayoutRootForRebuild(const sr::Ref<RectTransform>& root);

    SR_PRIVATE_FIELD(sr::Ref<RectTransform>, m_ToRebuild);
    SR_PRIVATE_FIELD(int32_t, m_CachedHash) = 0;
};

}  // namespace OrvanEngine::UI
