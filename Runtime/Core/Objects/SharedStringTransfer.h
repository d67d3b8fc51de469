#pragma once
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Misc/SharedString.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"

// A SharedString field in the shape of a string: the int32 length, the
// bytes, padding to 4. Read text is assigned under the owner's label; a
// damaged length is refused by the reader and leaves the name empty.
template <class TransferFunction>
void TransferSharedString(TransferFunction& transfer, SharedString& text, const char* name, MemoryLabel label,
                          int metaFlags = 0) {
    if constexpr (TransferFunction::IsBuildingTypeTree()) {
        // The node points at the real field; its children are described from a local.
        EngineString shape;
        transfer.BeginTransfer(name, SerializeTraits<EngineString>::GetTypeString(), &text, metaFlags);
        SerializeTraits<EngineString>::Transfer(shape, transfer);
        transfer.EndTransfer();
    } else if constexpr (TransferFunction::IsReading()) {
        EngineString read;
        transfer.Transfer(read, name, metaFlags);
        text.Assign(read.c_str(), label);
    } else if constexpr (TransferFunction::IsWriting()) {
        EngineString written(text.c_str());
        transfer.Transfer(written, name, metaFlags);
    }
}
