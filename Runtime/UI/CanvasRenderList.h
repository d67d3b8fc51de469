#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/UI/UIVertex.h"

namespace UI {

// A renderer's image inside a render list: written by the renderer, read by
// the batch builder.
struct CanvasRenderRecord {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    int32_t material = 0;
    int32_t texture = 0;
    int32_t orderIndex = 0;
    Matrix4x4f matrix;  // element space to canvas space
    Vector3f boundsMin{kInfinity, kInfinity, kInfinity};
    Vector3f boundsMax{-kInfinity, -kInfinity, -kInfinity};
    Rectf canvasRect;
    float color[4] = {1.f, 1.f, 1.f, 1.f};
    float groupAlpha = 1.f;
    const UIVertex* vertices = nullptr;
    int32_t vertexCount = 0;
    int32_t mode = 0;  // 0 normal, 1 mask push, 2 mask pop
    bool nestedCanvas = false;
};

enum CanvasRecordMode : int32_t { kRecordNormal = 0, kRecordMaskPush = 1, kRecordMaskPop = 2 };

class CanvasRenderList;

// A renderer's link to one record of one list.
struct CanvasRenderHandle {
    CanvasRenderList* list = nullptr;
    int32_t recordIndex = -1;
    int32_t handleIndex = -1;
    int32_t absoluteDepth = -1;

    bool IsAttached() const { return list != nullptr; }
};

// A canvas's records in hierarchy order and the handles its renderers update
// them through. Both arrays only grow between rebuilds, so indices stay
// valid until the next one.
class CanvasRenderList {
public:
    ~CanvasRenderList() { Reset(); }

    void AddHandle(CanvasRenderHandle& handle);
    // Appends a record with no handle (nested-canvas placeholders).
    CanvasRenderRecord& AppendRecord();
    CanvasRenderList() { matrix.SetIdentity(); }
    // Sets both dirty flags.
    static void DetachHandle(CanvasRenderHandle& handle);
    // The start of a rebuild: every handle detached, flags untouched.
    void Empty();
    // The canvas is disabled: detached and freed.
    void Reset();

    CanvasRenderRecord& GetRecord(int index) { return m_Records[size_t(index)]; }
    std::vector<CanvasRenderRecord>& GetRecords() { return m_Records; }
    std::vector<CanvasRenderHandle*>& GetHandles() { return m_Handles; }
    int GetRecordCount() const { return int(m_Records.size()); }

    Matrix4x4f matrix;
    bool batchesDirty = false;
    bool hierarchyDirty = false;

private:
    void DetachAll();

    std::vector<CanvasRenderHandle*> m_Handles;
    std::vector<CanvasRenderRecord> m_Records;
};

}  // namespace UI
