#include "ScriptAPI/AsyncOperation.h"

#include "ScriptAPI/Application.h"
#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

constinit InternalCallCell<void(AsyncOperation*)> s_InternalDestroy{"OrvanEngine.AsyncOperation::InternalDestroy()"};
constinit InternalCallCell<bool(AsyncOperation*)> s_IsDone{"OrvanEngine.AsyncOperation::get_isDone()"};
constinit InternalCallCell<AsyncOperation*(System::String*, int32_t, bool, bool)> s_LoadLevelAsync{
    "OrvanEngine.Application::LoadLevelAsync(System.String,System.Int32,System.Boolean,System.Boolean)"};

}  // namespace

AsyncOperation::~AsyncOperation() {
    // A wrapper the engine never filled (or already released) has nothing to
    // drop; the call would only raise. A finaliser never lets an exception
    // out: the base part is destroyed either way.
    if (!m_Ptr) return;
    try {
        s_InternalDestroy(this);
    } catch (...) {
    }
}

bool AsyncOperation::get_isDone() { return s_IsDone(this); }

sr::Ref<AsyncOperation> Application::LoadLevelAsync(const sr::Ref<System::String>& name, int32_t index,
                                                    bool additive, bool mustCompleteNextFrame) {
    return sr::Ref<AsyncOperation>(s_LoadLevelAsync(name.get(), index, additive, mustCompleteNextFrame));
}

sr::Ref<AsyncOperation> Application::LoadLevelAdditiveAsync(const sr::Ref<System::String>& name) {
    return LoadLevelAsync(name, -1, true, false);
}

}  // namespace OrvanEngine
