#include "Runtime/Core/Serialize/RemapTransfer.h"

RemapTransfer::RemapTransfer(int flags, bool assignIDs) : TransferBase(flags), m_AssignIDs(assignIDs) {
    m_MetaFlagStack.reserve(4);
    m_MetaFlagStack.push_back(0);
}

void RemapTransfer::PushMetaFlag(int flags) {
    m_CurrentMetaFlags = flags | m_CurrentMetaFlags;
    m_MetaFlagStack.push_back(m_CurrentMetaFlags);
}

void RemapTransfer::PopMetaFlag() {
    // The bottom entry stays: an unbalanced pop leaves the flags at 0.
    if (m_MetaFlagStack.size() > 1) m_MetaFlagStack.pop_back();
    m_CurrentMetaFlags = m_MetaFlagStack.back();
}

bool RemapTransfer::TransferPPtr(int32_t& instanceID) {
    if (!m_Functor) return false;
    const int32_t mapped = m_Functor->MapID(instanceID, m_CurrentMetaFlags);
    if (!m_AssignIDs) return false;
    instanceID = mapped;
    return true;
}
