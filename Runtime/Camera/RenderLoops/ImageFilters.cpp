#include "Runtime/Camera/RenderLoops/ImageFilters.h"

#include <algorithm>

#include "Runtime/Core/Objects/GameObject.h"

int GetImageFilterComponentIndex(const ImageFilter& filter) {
    auto* component = dynamic_cast<Orvan::Component*>(filter.object);
    if (!component) return -1;
    Orvan::GameObject* gameObject = component->GetGameObjectPtr();
    return gameObject ? gameObject->GetComponentIndex(component) : -1;
}

void ImageFilters::AddImageFilter(const ImageFilter& filter) {
    List& list = filter.afterOpaque ? m_AfterOpaque : m_Final;
    const int index = GetImageFilterComponentIndex(filter);
    size_t position = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (GetImageFilterComponentIndex(list[i]) <= index) position = i + 1;
    list.insert(list.begin() + std::ptrdiff_t(position), filter);
}

void ImageFilters::RemoveImageFilter(const ImageFilter& filter) {
    for (List* list : {&m_AfterOpaque, &m_Final}) list->erase(std::remove(list->begin(), list->end(), filter), list->end());
}
