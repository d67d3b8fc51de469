#pragma once
#include <string>

#include "Runtime/GfxDevice/FastPropertyName.h"

// A property ID in stored data: the name it was made from ("name", a string
// aligned to 4), never the ID, which holds for one run only. Reading interns
// the name.
struct SerializedPropertyName {
    int id = -1;

    SerializedPropertyName() = default;
    explicit SerializedPropertyName(int propertyID) : id(propertyID) {}

    static const char* GetTypeString() { return "FastPropertyName"; }
    static constexpr size_t kMinSerializedByteSize = 4;
    static constexpr bool kMightContainPPtr = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        std::string name;
        if constexpr (TransferFunction::IsWriting()) name = FastPropertyName::GetName(id);
        transfer.Transfer(name, "name");
        if constexpr (TransferFunction::IsReading()) id = FastPropertyName().Init(name.c_str());
    }

    // Maps of stored names keep one entry per ID.
    friend bool operator<(const SerializedPropertyName& a, const SerializedPropertyName& b) { return a.id < b.id; }
};

// The property name as a field of a class's transfer.
template <class TransferFunction>
void TransferFastPropertyName(TransferFunction& transfer, int& propertyID, const char* fieldName) {
    SerializedPropertyName name(propertyID);
    transfer.Transfer(name, fieldName);
    if constexpr (TransferFunction::IsReading()) propertyID = name.id;
}
