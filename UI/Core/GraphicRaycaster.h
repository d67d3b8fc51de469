#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "UI/Core/Graphic.h"
#include "UI/EventSystem/Raycasters.h"

namespace OrvanEngine::UI {

// Finds the graphics of the canvas on its own game object under a pointer,
// front-most first: inside their rectangles, accepted by every hit filter
// above them, and optionally facing the viewer and not hidden behind a
// physics collider.
class GraphicRaycaster final : public RaycasterBase {
    SR_CLASS_IN("OrvanEngine.UI", GraphicRaycaster, RaycasterBase);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Event/Graphic Raycaster")),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<Canvas>()));

public:
    // Which physics colliders can hide graphics.
    enum class BlockingObjects : int32_t { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

    using GraphicList = System::Collections::Generic::List<sr::Ref<Graphic>>;

    void Construct() override;

    bool get_ignoreReversedGraphics() const { return m_IgnoreReversedGraphics; }
    void set_ignoreReversedGraphics(bool value) { m_IgnoreReversedGraphics = value; }
    BlockingObjects get_blockingObjects() const { return m_BlockingObjects; }
    void set_blockingObjects(BlockingObjects value) { m_BlockingObjects = value; }
    int32_t get_blockingMask() const { return m_BlockingMask; }
    void set_blockingMask(int32_t value) { m_BlockingMask = value; }
    sr::Ref<Canvas> canvas();

    sr::Ref<Camera> raycastCamera() override;
    int32_t sortOrderPriority() override;
    int32_t renderOrderPriority() override;
    void Raycast(const sr::Ref<UIPointerEventData>& eventData, const sr::Ref<RaycastHitList>& results) override;
    // Appends the canvas's graphics under the point, deepest first.
    static void Raycast(const sr::Ref<Canvas>& canvas, const sr::Ref<Camera>& eventCamera, Vector2 point,
                        const sr::Ref<GraphicList>& results);

private:
    bool IsOverlay();

    SR_SERIALIZE_FIELD(bool, m_IgnoreReversedGraphics, sr::Attr<Serialization::FormerlySerializedAsAttribute>(
                                                            sr::Str("ignoreReversedGraphics"))) = true;
    SR_SERIALIZE_FIELD(BlockingObjects, m_BlockingObjects,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("blockingObjects"))) =
        BlockingObjects::None;
    SR_SERIALIZE_FIELD(int32_t, m_BlockingMask) = -1;
    SR_PRIVATE_FIELD(sr::Ref<Canvas>, m_Canvas);
    SR_PRIVATE_FIELD(sr::Ref<GraphicList>, m_RaycastResults);
    // Shared by every graphic raycaster: raycasts never run at once.
    SR_STATIC_FIELD(sr::Ref<GraphicList>, s_SortedGraphics);
};
SR_ENUM(GraphicRaycaster::BlockingObjects, "OrvanEngine.UI", "GraphicRaycaster/BlockingObjects");

}  // namespace OrvanEngine::UI
