#pragma once
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

// What the four transfers share: the option word and the user-data pointer.
// A class's `template <class TransferFunction> void Transfer(TransferFunction&)`
// sees the same operations on each of them:
//   Transfer(field, "m_Name", metaFlags)     any field, by its SerializeTraits
//   Align()                                  padding to 4 after the last field
//   TransferTypeless(count, "m_Data", flags) and TransferTypelessData(count, ptr)
//   TransferPPtr(instanceID)                 inside an opened reference node
//   SetVersion(v), AddMetaFlag(bits)         act only when building a type tree
//   GetFlags(), IsReading(), IsWriting(), IsRemapping(), IsBuildingTypeTree()
class TransferBase {
public:
    explicit TransferBase(int flags) : m_Flags(flags) {}

    int GetFlags() const { return m_Flags; }
    bool HasOption(int option) const { return (m_Flags & option) != 0; }
    // Free for a class's transfer to hand state to its nested parts; never
    // read by the framework.
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }

    void SetVersion(int) {}
    void AddMetaFlag(int) {}

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapping() { return false; }
    static constexpr bool IsBuildingTypeTree() { return false; }

protected:
    int m_Flags;
    void* m_UserData = nullptr;
};
