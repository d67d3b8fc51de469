#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"
#include "UI/Core/IndexedList.h"

namespace OrvanEngine::UI {

// The five passes of a frame's rebuild: three over the layout queue, two
// over the graphic queue.
enum class RebuildPhase : int32_t {
    BeforeLayout = 0,
    Layout = 1,
    AfterLayout = 2,
    BeforeRender = 3,
    LateBeforeRender = 4,
};
SR_ENUM(RebuildPhase, "OrvanEngine.UI", "RebuildPhase");

// What the rebuild registry queues. Implemented by script objects only: the
// registry holds them by their object.
class IRebuildElement {
    SR_INTERFACE_IN("OrvanEngine.UI", IRebuildElement);

public:
    virtual void Rebuild(RebuildPhase phase) = 0;
    // For sorting by depth and as the context of the error log.
    virtual sr::Ref<Transform> get_transform() = 0;
    virtual bool IsDestroyed() = 0;

protected:
    ~IRebuildElement() = default;
};

// Elements ask here to be rebuilt; once per frame, when the canvases are
// about to render, the layout queue is rebuilt (parents first), then the
// graphic queue, and both are emptied.
class CanvasRebuildRegistry {
public:
    // Made on first use; it then joins the canvases' will-render
    // notification for the rest of the run.
    static CanvasRebuildRegistry& instance();

    // Also while the layout passes run: the element joins the running walk.
    static void RegisterCanvasElementForLayoutRebuild(IRebuildElement* element);
    // Refused (an error logged) while the graphic passes run.
    static void RegisterCanvasElementForGraphicRebuild(IRebuildElement* element);
    // Out of the layout queue, then the graphic queue; each removal is
    // refused (logged) while its own queue's passes run.
    static void UnregisterCanvasElementForRebuild(IRebuildElement* element);
    static bool IsRebuildingLayout() { return instance().m_PerformingLayoutUpdate; }
    static bool IsRebuildingGraphics() { return instance().m_PerformingGraphicUpdate; }

    // The frame's passes; run by the will-render notification.
    void PerformUpdate();
    // Empties both queues and clears the flags.
    void Reset();

    int32_t LayoutQueueCount() const { return m_LayoutRebuildQueue.Count(); }
    int32_t GraphicQueueCount() const { return m_GraphicRebuildQueue.Count(); }
    bool InGraphicQueue(IRebuildElement* element) const;
    bool InLayoutQueue(IRebuildElement* element) const;

private:
    CanvasRebuildRegistry();
    using Queue = IndexedList<sr::Ref<System::Object>>;
    void RunPhases(Queue& queue, RebuildPhase first, RebuildPhase last);

    bool m_PerformingLayoutUpdate = false;
    bool m_PerformingGraphicUpdate = false;
    Queue m_LayoutRebuildQueue;
    Queue m_GraphicRebuildQueue;
};

// The script object an element is.
sr::Ref<System::Object> ElementObject(IRebuildElement* element);

}  // namespace OrvanEngine::UI
