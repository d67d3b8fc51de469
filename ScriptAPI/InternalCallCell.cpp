#include "ScriptAPI/InternalCallCell.h"

#include <string>

#include "ScriptAPI/OrvanException.h"
#include "ScriptAPI/ScriptAPITexts.h"

namespace OrvanEngine {

sr::InternalCallFunction InternalCallCellBase::Resolve() {
    // Two threads racing here resolve the same body and store the same value.
    sr::InternalCallFunction body = sr::ResolveInternalCall(m_Name);
    if (!body) throw sr::Error<OrvanException>(std::string(Texts::kInternalCallNotRegistered) + m_Name);
    m_Cell.store(body, std::memory_order_release);
    return body;
}

}  // namespace OrvanEngine
