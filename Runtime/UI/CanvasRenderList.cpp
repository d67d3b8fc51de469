#include "Runtime/UI/CanvasRenderList.h"

namespace UI {

void CanvasRenderList::AddHandle(CanvasRenderHandle& handle) {
    handle.list = this;
    handle.recordIndex = int32_t(m_Records.size());
    handle.handleIndex = int32_t(m_Handles.size());
    m_Records.emplace_back();
    m_Handles.push_back(&handle);
    batchesDirty = true;
    hierarchyDirty = true;
}

CanvasRenderRecord& CanvasRenderList::AppendRecord() {
    m_Records.emplace_back();
    return m_Records.back();
}

void CanvasRenderList::DetachHandle(CanvasRenderHandle& handle) {
    if (!handle.list) return;
    CanvasRenderList* list = handle.list;
    if (handle.handleIndex >= 0 && size_t(handle.handleIndex) < list->m_Handles.size())
        list->m_Handles[size_t(handle.handleIndex)] = nullptr;
    handle = CanvasRenderHandle{};
    list->batchesDirty = true;
    list->hierarchyDirty = true;
}

void CanvasRenderList::DetachAll() {
    for (CanvasRenderHandle* handle : m_Handles)
        if (handle && handle->list == this) *handle = CanvasRenderHandle{};
}

void CanvasRenderList::Empty() {
    DetachAll();
    m_Handles.clear();
    m_Records.clear();
}

void CanvasRenderList::Reset() {
    DetachAll();
    std::vector<CanvasRenderHandle*>().swap(m_Handles);
    std::vector<CanvasRenderRecord>().swap(m_Records);
}

}  // namespace UI
