#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Shows one of its pages at a time, with previous and next buttons shown
// only where there is a page to go to.
class Pager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(Pager, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, previousButton);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, nextButton);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<OrvanEngine::GameObject>>>, pages);
    SR_NONSERIALIZED_FIELD(int32_t, pageIndex) = -1;

    SR_METHOD(Next);
    SR_METHOD(Previous);
    // Nothing past the first or last page.
    void Next() { Turn(1); }
    void Previous() { Turn(-1); }

protected:
    SR_METHOD(Start);
    void Start();

private:
    int32_t PageCount() const { return pages != nullptr ? pages->Length() : 0; }
    void ShowPage(int32_t index, bool shown);
    void Turn(int32_t step);
    void RefreshButtons();
};

}  // namespace Game
