#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"

void BinaryWriteTransfer::TransferTypeless(int32_t& byteCount, const char*, int) { m_Writer.WriteValue(byteCount); }

void BinaryWriteTransfer::TransferTypelessData(int32_t byteCount, const void* data) {
    if (byteCount <= 0) return;
    m_Writer.Write(data, size_t(byteCount));
    m_Writer.Align();
}

bool BinaryWriteTransfer::TransferPPtr(int32_t& instanceID) {
    FileAndPathID id;
    if (HasOption(kTransferReadWriteFromSerializedFile)) {
        InstanceIDToFileAndPathID(instanceID, id);
    } else {
        id.m_FileID = instanceID;
        id.m_PathID = 0;
    }
    m_Writer.WriteValue(int32_t(id.m_FileID));
    m_Writer.WriteValue(int32_t(id.m_PathID));
    return false;
}
