#include "Platform/ScriptRuntime/OrdinalIgnoreCase.h"

#include "Platform/ScriptRuntime/Exception.h"

namespace sr {

char16_t FoldCaseOrdinal(char16_t c) noexcept {
    if (c >= u'a' && c <= u'z') return char16_t(c - 0x20);
    if (c < 0x80) return c;
    if (c == 0xB5) return 0x39C;  // micro sign folds with Greek mu
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 0x20);
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
        // Latin Extended-A pairs: even upper, odd lower, with a shifted run
        // between 0x139 and 0x148 and from 0x179.
        if ((c >= 0x139 && c <= 0x148) || c >= 0x179) return (c & 1) ? c : char16_t(c - 1);
        return (c & 1) ? char16_t(c - 1) : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return char16_t(c - 0x20);
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x430 && c <= 0x44F) return char16_t(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return char16_t(c - 0x50);
    return c;
}

std::u16string FoldCaseOrdinal(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded) c = FoldCaseOrdinal(c);
    return folded;
}

bool EqualsOrdinalIgnoreCase(std::u16string_view a, std::u16string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCaseOrdinal(a[i]) != FoldCaseOrdinal(b[i])) return false;
    return true;
}

namespace detail {
void ThrowNullDictionaryKey() { throw Error<System::ArgumentNullException>("key"); }
}  // namespace detail

}  // namespace sr
