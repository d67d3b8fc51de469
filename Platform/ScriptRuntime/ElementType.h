#pragma once
#include <cstdint>

// The numbering the serialized data and the bridge share with the runtime:
// element-type codes of type signatures and the attribute bits of fields,
// methods and types, as the common metadata standard defines them.
namespace sr {

namespace ElementType {
constexpr uint8_t kEnd = 0x00;
constexpr uint8_t kVoid = 0x01;
constexpr uint8_t kBoolean = 0x02;
constexpr uint8_t kChar = 0x03;
constexpr uint8_t kI1 = 0x04;
constexpr uint8_t kU1 = 0x05;
constexpr uint8_t kI2 = 0x06;
constexpr uint8_t kU2 = 0x07;
constexpr uint8_t kI4 = 0x08;
constexpr uint8_t kU4 = 0x09;
constexpr uint8_t kI8 = 0x0a;
constexpr uint8_t kU8 = 0x0b;
constexpr uint8_t kR4 = 0x0c;
constexpr uint8_t kR8 = 0x0d;
constexpr uint8_t kString = 0x0e;
constexpr uint8_t kPtr = 0x0f;
constexpr uint8_t kByRef = 0x10;
constexpr uint8_t kValueType = 0x11;
constexpr uint8_t kClass = 0x12;
constexpr uint8_t kVar = 0x13;
constexpr uint8_t kArray = 0x14;
constexpr uint8_t kGenericInst = 0x15;
constexpr uint8_t kTypedByRef = 0x16;
constexpr uint8_t kI = 0x18;
constexpr uint8_t kU = 0x19;
constexpr uint8_t kFnPtr = 0x1b;
constexpr uint8_t kObject = 0x1c;
constexpr uint8_t kSZArray = 0x1d;
constexpr uint8_t kMVar = 0x1e;
}  // namespace ElementType

namespace FieldAttr {
constexpr uint32_t kAccessMask = 0x0007;
constexpr uint32_t kPrivate = 0x0001;
constexpr uint32_t kPublic = 0x0006;
constexpr uint32_t kStatic = 0x0010;
constexpr uint32_t kInitOnly = 0x0020;
constexpr uint32_t kNotSerialized = 0x0080;
}  // namespace FieldAttr

namespace MethodAttr {
constexpr uint32_t kAccessMask = 0x0007;
constexpr uint32_t kPrivate = 0x0001;
constexpr uint32_t kPublic = 0x0006;
constexpr uint32_t kStatic = 0x0010;
constexpr uint32_t kVirtual = 0x0040;
}  // namespace MethodAttr

namespace TypeAttr {
constexpr uint32_t kPublic = 0x0001;
constexpr uint32_t kInterface = 0x0020;
constexpr uint32_t kAbstract = 0x0080;
constexpr uint32_t kSealed = 0x0100;
constexpr uint32_t kSerializable = 0x2000;
}  // namespace TypeAttr

// Filter bits of method searches: 1 instance methods only, 2 static methods
// only, 4 parameterless methods only, 8 the class itself without its bases.
namespace MethodFilter {
constexpr uint32_t kInstanceOnly = 1;
constexpr uint32_t kStaticOnly = 2;
constexpr uint32_t kNoParameters = 4;
constexpr uint32_t kThisClassOnly = 8;
}  // namespace MethodFilter

}  // namespace sr
