#include "Runtime/Core/Serialize/BinaryReadTransfer.h"

int32_t BinaryReadTransfer::ReadCount(size_t minElementSize) {
    int32_t count = 0;
    m_Reader.ReadValue(count);
    if (count == 0) return 0;
    return m_Reader.CheckCount(count, minElementSize) ? count : 0;
}

uint8_t* BinaryReadTransfer::FetchPendingImageBytes(size_t elementSize, int32_t& outCount) {
    int32_t count = 0;
    int32_t offset = 0;
    m_Reader.ReadValue(count);
    m_Reader.ReadValue(offset);
    outCount = count;
    // Negative values would wrap to huge ranges: the image check refuses them.
    const size_t size = count < 0 ? ~size_t(0) : size_t(count) * elementSize;
    uint8_t* bytes = m_Reader.FetchResourceImageData(offset < 0 ? ~size_t(0) : size_t(offset), size);
    m_Reader.SetPendingResourceImage(nullptr);
    return bytes;
}

void BinaryReadTransfer::TransferTypeless(int32_t& byteCount, const char*, int) { byteCount = ReadCount(1); }

void BinaryReadTransfer::TransferTypelessData(int32_t byteCount, void* destination) {
    if (byteCount <= 0) return;
    if (destination) m_Reader.Read(destination, size_t(byteCount));
    else m_Reader.Skip(size_t(byteCount));
    m_Reader.Align();
}

bool BinaryReadTransfer::TransferPPtr(int32_t& instanceID) {
    FileAndPathID id;
    int32_t fileID = 0;
    int32_t pathID = 0;
    m_Reader.ReadValue(fileID);
    m_Reader.ReadValue(pathID);
    id.m_FileID = fileID;
    id.m_PathID = pathID;
    if (HasOption(kTransferReadWriteFromSerializedFile)) {
        int converted = 0;
        FileAndPathIDToInstanceID(id, converted);
        instanceID = converted;
    } else {
        instanceID = fileID;
    }
    return true;
}
