#include "Platform/ScriptRuntime/StringComparison.h"

#include "Platform/ScriptRuntime/OrdinalIgnoreCase.h"

namespace sr {

namespace {

int32_t CompareFolded(std::u16string_view a, std::u16string_view b, bool ignoreCase) noexcept {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        char16_t x = ignoreCase ? FoldCaseOrdinal(a[i]) : a[i], y = ignoreCase ? FoldCaseOrdinal(b[i]) : b[i];
        if (x != y) return int32_t(x) - int32_t(y);
    }
    return static_cast<int32_t>(a.size()) - static_cast<int32_t>(b.size());
}

bool MatchesAt(std::u16string_view text, size_t at, std::u16string_view value, bool ignoreCase) noexcept {
    if (!ignoreCase) return text.substr(at, value.size()) == value;
    return EqualsOrdinalIgnoreCase(text.substr(at, value.size()), value);
}

}  // namespace

int32_t OrdinalCultureCompare(CultureOperation operation, std::u16string_view text, std::u16string_view value,
                              System::StringComparison comparison) {
    bool ignoreCase = comparison == System::StringComparison::CurrentCultureIgnoreCase ||
                      comparison == System::StringComparison::InvariantCultureIgnoreCase ||
                      comparison == System::StringComparison::OrdinalIgnoreCase;
    switch (operation) {
    case CultureOperation::kCompare: return CompareFolded(text, value, ignoreCase);
    case CultureOperation::kStartsWith:
        return text.size() >= value.size() && MatchesAt(text, 0, value, ignoreCase) ? 1 : 0;
    case CultureOperation::kEndsWith:
        return text.size() >= value.size() && MatchesAt(text, text.size() - value.size(), value, ignoreCase) ? 1 : 0;
    case CultureOperation::kIndexOf:
        if (value.size() > text.size()) return -1;
        for (size_t i = 0; i + value.size() <= text.size(); ++i)
            if (MatchesAt(text, i, value, ignoreCase)) return static_cast<int32_t>(i);
        return -1;
    case CultureOperation::kLastIndexOf:
        if (value.size() > text.size()) return -1;
        for (size_t i = text.size() - value.size() + 1; i-- > 0;)
            if (MatchesAt(text, i, value, ignoreCase)) return static_cast<int32_t>(i);
        return -1;
    }
    return -1;
}

CultureCompareFunction CultureCompareHook = &OrdinalCultureCompare;

}  // namespace sr
