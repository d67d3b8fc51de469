#include "Game/Framework/Crc32.h"

#include <zlib.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/CultureInfo.h"

namespace Game {

uint32_t Crc32::ComputeString(const sr::Ref<System::String>& text, CaseMode mode) {
    if (text.get() == nullptr) throw sr::Error<System::NullReferenceException>();
    std::u16string cased;
    std::u16string_view units = text->View();
    if (mode == CaseMode::Upper) units = cased = sr::ToUpper(units);
    else if (mode == CaseMode::Lower) units = cased = sr::ToLower(units);
    std::vector<Bytef> bytes(units.size());
    for (size_t i = 0; i < units.size(); ++i) bytes[i] = static_cast<Bytef>(units[i] & 0xFF);
    // zlib inverts the register before and after; the name hash keeps the
    // final register as it is.
    const uLong crc = crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()));
    return static_cast<uint32_t>(crc) ^ 0xFFFFFFFFu;
}

}  // namespace Game
