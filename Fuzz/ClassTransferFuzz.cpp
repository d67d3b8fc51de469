// One object of any producible class read through the binary transfer (as a
// serialized file reads it), then written again.
#include <cstring>

#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Serialize/SerializeUtility.h"

int FuzzClassTransfer(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    EnsureFuzzEngine();
    const int classID = int(data[0]) | (int(data[1]) << 8);
    const ClassInfo* info = Object::GetClassInfo(classID);
    if (!info || !info->factory || info->isAbstract) return 0;
    Object* object = Object::CreateByClassID(classID);
    if (!object) return 0;
    DynamicArray<uint8_t> bytes;
    bytes.ResizeUninitialized(size - 2);
    if (size > 2) std::memcpy(bytes.data(), data + 2, size - 2);
    ReadObjectFromVector(*object, bytes, kTransferReadWriteFromSerializedFile);
    DynamicArray<uint8_t> again;
    WriteObjectToVector(*object, again, kTransferReadWriteFromSerializedFile);
    DestroySingleObject(object);
    return 0;
}
