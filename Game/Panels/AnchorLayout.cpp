#include "Game/Panels/AnchorLayout.h"

#include "ScriptAPI/Transform.h"

namespace Game {

void AnchorLayout::Start() {
    if (grid == nullptr) StartCoroutine(PlaceItems());
}

void AnchorLayout::Refresh() {
    if (grid == nullptr)
        StartCoroutine(PlaceItems());
    else
        grid->Reposition();
}

sr::Coro AnchorLayout::PlaceItems() {
    co_yield nullptr;
    if (anchors.get() == nullptr || items.get() == nullptr) co_return;
    int32_t next = 0;
    for (const sr::Ref<OrvanEngine::GameObject>& anchor : *anchors) {
        if (anchor == nullptr) continue;
        while (next < items->get_Count() && ((*items)[next] == nullptr || !(*items)[next]->get_activeSelf())) ++next;
        if (next >= items->get_Count()) continue;
        (*items)[next]->get_transform()->set_position(anchor->get_transform()->get_position());
        ++next;
    }
}

}  // namespace Game
