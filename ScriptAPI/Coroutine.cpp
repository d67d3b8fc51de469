#include "ScriptAPI/Coroutine.h"

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {
constinit InternalCallCell<void(Coroutine*)> s_ReleaseCoroutine{"OrvanEngine.Coroutine::ReleaseCoroutine()"};
}

Coroutine::~Coroutine() {
    if (m_Ptr) s_ReleaseCoroutine(this);
}

}  // namespace OrvanEngine
