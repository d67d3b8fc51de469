#include "Game/Menus/CentredRow.h"

#include <algorithm>
#include <vector>

#include "Kits/Panelkit/UIWidget.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

void CentredRow::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    children = TransformList::New();
    childObjects = ObjectList::New();
    widths = FloatList::New();
}

float CentredRow::GetWidth(const sr::Ref<OrvanEngine::Transform>& child) {
    const auto widgets = child->GetComponentsInChildren<Panelkit::UIWidget>(true);
    if (widgets == nullptr || widgets->Length() == 0 || (*widgets)[0] == nullptr) return 0;
    return float((*widgets)[0]->get_width());
}

void CentredRow::SetLocalX(const sr::Ref<OrvanEngine::Transform>& child, float x) {
    OrvanEngine::Vector3 position = child->get_localPosition();
    position.x = x;
    child->set_localPosition(position);
}

int32_t CentredRow::CompareX(const sr::Ref<OrvanEngine::Transform>& a, const sr::Ref<OrvanEngine::Transform>& b) {
    const float ax = a->get_localPosition().x, bx = b->get_localPosition().x;
    return ax < bx ? -1 : (ax > bx ? 1 : 0);
}

void CentredRow::Start() {
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    std::vector<sr::Ref<OrvanEngine::Transform>> sorted;
    for (int32_t i = 0; i < self->get_childCount(); ++i) sorted.push_back(self->GetChild(i));
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return CompareX(a, b) < 0; });
    children->Clear();
    for (const auto& child : sorted) children->Add(child);
    if (children->get_Count() < 2) return;
    float gapSum = 0;
    for (int32_t i = 0; i < children->get_Count(); ++i) {
        const sr::Ref<OrvanEngine::Transform>& child = (*children)[i];
        const float w = GetWidth(child);
        childObjects->Add(child->get_gameObject());
        widths->Add(w);
        if (i + 1 < children->get_Count()) {
            const float x = child->get_localPosition().x;
            gapSum += std::max((*children)[i + 1]->get_localPosition().x - (w + x), 0.f);
        }
    }
    gap = gapSum / float(children->get_Count() - 1);
    laidOut = true;
}

void CentredRow::Update() {
    if (!laidOut) return;
    int32_t mask = 0, count = 0, last = -1;
    float total = 0, first = 0;
    for (int32_t i = 0; i < childObjects->get_Count(); ++i) {
        if (!(*childObjects)[i]->get_activeSelf()) continue;
        mask |= 1 << i;
        if (count == 0) first = (*widths)[i];
        ++count;
        total += (*widths)[i];
        last = i;
    }
    if (mask == visibleMask || count == 0) return;
    float x = first * 0.5f - (total + float(count - 1) * gap) * 0.5f;
    for (int32_t i = 0; i < childObjects->get_Count(); ++i) {
        if ((mask & (1 << i)) == 0) continue;
        SetLocalX((*children)[i], x);
        x += (*widths)[i] + (i != last ? gap : 0.f);
    }
    visibleMask = mask;
}

}  // namespace Game
