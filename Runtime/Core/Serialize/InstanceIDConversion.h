#pragma once

// A reference as stored in a serialized file: the file (0 is the file itself,
// 1..n its external references) and the object's local ID in it.
struct FileAndPathID {
    int m_FileID = 0;
    int m_PathID = 0;
};

// Converts references between instance IDs and file-local pairs while a
// serialized file is written or read. The persistent manager installs one;
// until then the identity stands in: (instance ID, 0) and back.
class InstanceIDConversion {
public:
    virtual ~InstanceIDConversion() = default;
    // The pair of the file being written (the target's file becomes an
    // external reference when it is new).
    virtual void InstanceIDToFileAndPathID(int instanceID, FileAndPathID& out) = 0;
    // The instance ID of a pair read from the file being read.
    virtual void FileAndPathIDToInstanceID(const FileAndPathID& id, int& outInstanceID) = 0;
};

// Null restores the identity.
void SetInstanceIDConversion(InstanceIDConversion* conversion);
InstanceIDConversion& GetInstanceIDConversion();

// Used by every reference written or read under kTransferReadWriteFromSerializedFile.
void InstanceIDToFileAndPathID(int instanceID, FileAndPathID& out);
void FileAndPathIDToInstanceID(const FileAndPathID& id, int& outInstanceID);
