// System.String's operations: searching, splitting, trimming and building.
#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Format.h"
#include "Platform/ScriptRuntime/OrdinalIgnoreCase.h"
#include "Platform/ScriptRuntime/String.h"

namespace System {

namespace {

using sr::CultureOperation;
using View = std::u16string_view;

[[noreturn]] void OutOfRange(const char* parameter, const char* text) {
    throw sr::Error<ArgumentOutOfRangeException>(std::string(text) + "\nParameter name: " + parameter);
}

[[noreturn]] void NullArgument(const char* parameter) {
    throw sr::Error<ArgumentNullException>(std::string("Value cannot be null.\nParameter name: ") + parameter);
}

void CheckComparison(StringComparison comparison) {
    if (static_cast<uint32_t>(comparison) > static_cast<uint32_t>(StringComparison::OrdinalIgnoreCase))
        throw sr::Error<ArgumentException>(
            "The string comparison type passed in is currently not supported.\nParameter name: comparisonType");
}

bool IsOrdinal(StringComparison comparison) {
    return comparison == StringComparison::Ordinal || comparison == StringComparison::OrdinalIgnoreCase;
}

// The ordinal forms directly, the culture forms through the culture code.
int32_t Ask(CultureOperation operation, View text, View value, StringComparison comparison) {
    CheckComparison(comparison);
    if (IsOrdinal(comparison)) return sr::OrdinalCultureCompare(operation, text, value, comparison);
    return sr::CultureCompareHook(operation, text, value, comparison);
}

// Char.IsWhiteSpace: the separators, the controls 9 to 13, 0x85 and 0xA0.
bool IsWhiteSpace(char16_t c) noexcept {
    if (c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0) return true;
    if (c < 0x1680) return false;
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

View CharsOf(const String::CharArray& array) {
    if (!array.get() || array->Length() == 0) return {};
    return View(&(*array)[0], static_cast<size_t>(array->Length()));
}

enum TrimSides { kStart = 1, kEnd = 2, kBoth = 3 };

sr::Ref<String> Same(const String* s) { return sr::Ref<String>(const_cast<String*>(s)); }

sr::Ref<String> Trimmed(const String* s, View characters, int sides) {
    auto trims = [&](char16_t c) { return characters.empty() ? IsWhiteSpace(c) : characters.find(c) != View::npos; };
    View text = s->View();
    size_t begin = 0, end = text.size();
    if (sides & kStart)
        while (begin < end && trims(text[begin])) ++begin;
    if (sides & kEnd)
        while (end > begin && trims(text[end - 1])) --end;
    if (begin == 0 && end == text.size()) return Same(s);
    return String::New(text.substr(begin, end - begin));
}

String::StringArray NewStringArray(const std::vector<sr::Ref<String>>& pieces) {
    String::StringArray array = sr::NewArray<sr::Ref<String>>(static_cast<int32_t>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i) (*array)[static_cast<int32_t>(i)] = pieces[i];
    return array;
}

struct Separator {
    size_t at;
    size_t length;
};

// The pieces between the separators found, at most count of them, the last
// holding the rest of the text. Without empty pieces, the separators right
// after the last cut are skipped before the rest is taken.
String::StringArray SplitAt(const String* s, const std::vector<Separator>& separators, int32_t count,
                            bool removeEmpty) {
    View text = s->View();
    if (separators.empty() || count == 1) return NewStringArray({Same(s)});
    std::vector<sr::Ref<String>> pieces;
    size_t current = 0;
    if (!removeEmpty) {
        size_t cuts = std::min(separators.size(), static_cast<size_t>(count) - 1);
        for (size_t i = 0; i < cuts; ++i) {
            pieces.push_back(String::New(text.substr(current, separators[i].at - current)));
            current = separators[i].at + separators[i].length;
        }
        pieces.push_back(String::New(text.substr(current)));
        return NewStringArray(pieces);
    }
    for (size_t i = 0; i < separators.size() && current < text.size(); ++i) {
        if (separators[i].at > current) pieces.push_back(String::New(text.substr(current, separators[i].at - current)));
        current = separators[i].at + separators[i].length;
        if (static_cast<int32_t>(pieces.size()) == count - 1) {
            while (i + 1 < separators.size() && current == separators[i + 1].at) current += separators[++i].length;
            break;
        }
    }
    if (current < text.size()) pieces.push_back(String::New(text.substr(current)));
    return NewStringArray(pieces);
}

// The checks every Split makes; false when the answer is the empty array.
bool SplitWanted(const String* s, int32_t count, StringSplitOptions options) {
    if (count < 0) OutOfRange("count", "Count cannot be less than zero.");
    if (options != StringSplitOptions::None && options != StringSplitOptions::RemoveEmptyEntries)
        throw sr::Error<ArgumentException>("Illegal enum value: " + std::to_string(static_cast<int32_t>(options)) +
                                           ".\nParameter name: options");
    return count != 0 && !(options == StringSplitOptions::RemoveEmptyEntries && s->Length() == 0);
}

String::StringArray SplitByChars(const String* s, View separators, int32_t count, StringSplitOptions options) {
    if (!SplitWanted(s, count, options)) return sr::NewArray<sr::Ref<String>>(0);
    View text = s->View();
    std::vector<Separator> found;
    for (size_t i = 0; i < text.size(); ++i)
        if (separators.empty() ? IsWhiteSpace(text[i]) : separators.find(text[i]) != View::npos)
            found.push_back({i, 1});
    return SplitAt(s, found, count, options == StringSplitOptions::RemoveEmptyEntries);
}

void CheckRange(const String* s, int32_t startIndex, int32_t count) {
    if (startIndex < 0 || startIndex > s->Length()) OutOfRange("startIndex", "Index was out of range.");
    if (count < 0 || count > s->Length() - startIndex)
        OutOfRange("count", "Count must be positive and count must refer to a location within the string.");
}

sr::Ref<String> TextOf(const Object* o) {
    if (!o) return String::Empty();
    sr::Ref<String> text = o->ToString();
    return text ? text : String::Empty();
}

sr::Ref<String> ConcatTexts(std::initializer_list<const Object*> objects) {
    std::u16string out;
    for (const Object* o : objects) out += TextOf(o)->View();
    return String::New(out);
}

String::ObjectArray ObjectsOf(std::initializer_list<String::ObjectRef> objects) {
    String::ObjectArray array = sr::NewArray<sr::Ref<Object>>(static_cast<int32_t>(objects.size()));
    int32_t k = 0;
    for (const String::ObjectRef& o : objects) (*array)[k++] = o;
    return array;
}

}  // namespace

sr::Ref<String> String::Substring(int32_t startIndex) const { return Substring(startIndex, m_Length - startIndex); }

sr::Ref<String> String::Substring(int32_t startIndex, int32_t length) const {
    if (startIndex < 0 || startIndex > m_Length)
        OutOfRange("startIndex", "startIndex cannot be larger than length of string.");
    if (length < 0 || length > m_Length - startIndex)
        OutOfRange("length", "Index and length must refer to a location within the string.");
    if (length == m_Length) return Same(this);
    if (length == 0) return Empty();
    return New(View().substr(static_cast<size_t>(startIndex), static_cast<size_t>(length)));
}

int32_t String::IndexOf(char16_t value) const { return IndexOf(value, 0, m_Length); }
int32_t String::IndexOf(char16_t value, int32_t startIndex) const {
    return IndexOf(value, startIndex, m_Length - startIndex);
}
int32_t String::IndexOf(char16_t value, int32_t startIndex, int32_t count) const {
    CheckRange(this, startIndex, count);
    for (int32_t i = startIndex; i < startIndex + count; ++i)
        if (Chars()[i] == value) return i;
    return -1;
}

int32_t String::IndexOf(const StringRef& value) const {
    return IndexOf(value, 0, m_Length, StringComparison::CurrentCulture);
}
int32_t String::IndexOf(const StringRef& value, int32_t startIndex) const {
    return IndexOf(value, startIndex, m_Length - startIndex, StringComparison::CurrentCulture);
}
int32_t String::IndexOf(const StringRef& value, int32_t startIndex, int32_t count) const {
    return IndexOf(value, startIndex, count, StringComparison::CurrentCulture);
}
int32_t String::IndexOf(const StringRef& value, StringComparison comparisonType) const {
    return IndexOf(value, 0, m_Length, comparisonType);
}
int32_t String::IndexOf(const StringRef& value, int32_t startIndex, StringComparison comparisonType) const {
    return IndexOf(value, startIndex, m_Length - startIndex, comparisonType);
}
int32_t String::IndexOf(const StringRef& value, int32_t startIndex, int32_t count,
                        StringComparison comparisonType) const {
    if (!value.get()) NullArgument("value");
    CheckRange(this, startIndex, count);
    CheckComparison(comparisonType);
    if (value->Length() == 0) return startIndex;
    int32_t at = Ask(CultureOperation::kIndexOf, View().substr(size_t(startIndex), size_t(count)), value->View(),
                     comparisonType);
    return at < 0 ? -1 : at + startIndex;
}

int32_t String::LastIndexOf(char16_t value) const { return LastIndexOf(value, m_Length - 1, m_Length); }
int32_t String::LastIndexOf(char16_t value, int32_t startIndex) const {
    return LastIndexOf(value, startIndex, startIndex + 1);
}
int32_t String::LastIndexOf(char16_t value, int32_t startIndex, int32_t count) const {
    if (m_Length == 0) return -1;
    if (startIndex < 0 || startIndex >= m_Length) OutOfRange("startIndex", "Index was out of range.");
    if (count < 0 || count - 1 > startIndex)
        OutOfRange("count", "Count must be positive and count must refer to a location within the string.");
    for (int32_t i = startIndex; i > startIndex - count; --i)
        if (Chars()[i] == value) return i;
    return -1;
}

int32_t String::LastIndexOf(const StringRef& value) const {
    return LastIndexOf(value, m_Length - 1, m_Length, StringComparison::CurrentCulture);
}
int32_t String::LastIndexOf(const StringRef& value, int32_t startIndex) const {
    return LastIndexOf(value, startIndex, startIndex + 1, StringComparison::CurrentCulture);
}
int32_t String::LastIndexOf(const StringRef& value, int32_t startIndex, int32_t count) const {
    return LastIndexOf(value, startIndex, count, StringComparison::CurrentCulture);
}
int32_t String::LastIndexOf(const StringRef& value, StringComparison comparisonType) const {
    return LastIndexOf(value, m_Length - 1, m_Length, comparisonType);
}
int32_t String::LastIndexOf(const StringRef& value, int32_t startIndex, StringComparison comparisonType) const {
    return LastIndexOf(value, startIndex, startIndex + 1, comparisonType);
}
int32_t String::LastIndexOf(const StringRef& value, int32_t startIndex, int32_t count,
                            StringComparison comparisonType) const {
    if (!value.get()) NullArgument("value");
    CheckComparison(comparisonType);
    // An empty string is searched at -1 or 0 only.
    if (m_Length == 0 && (startIndex == -1 || startIndex == 0)) return value->Length() == 0 ? 0 : -1;
    if (startIndex < 0 || startIndex > m_Length) OutOfRange("startIndex", "Index was out of range.");
    // A search may start just past the end: it starts at the last unit.
    if (startIndex == m_Length) {
        --startIndex;
        if (count > 0) --count;
    }
    if (count < 0 || startIndex - count + 1 < 0)
        OutOfRange("count", "Count must be positive and count must refer to a location within the string.");
    if (value->Length() == 0) return startIndex;
    int32_t first = startIndex - count + 1;
    int32_t at =
        Ask(CultureOperation::kLastIndexOf, View().substr(size_t(first), size_t(count)), value->View(), comparisonType);
    return at < 0 ? -1 : at + first;
}

String::StringArray String::Split(char16_t separator, StringSplitOptions options) const {
    return SplitByChars(this, std::u16string_view(&separator, 1), INT_MAX, options);
}
String::StringArray String::Split(const CharArray& separator) const {
    return SplitByChars(this, CharsOf(separator), INT_MAX, StringSplitOptions::None);
}
String::StringArray String::Split(const CharArray& separator, int32_t count) const {
    return SplitByChars(this, CharsOf(separator), count, StringSplitOptions::None);
}
String::StringArray String::Split(const CharArray& separator, StringSplitOptions options) const {
    return SplitByChars(this, CharsOf(separator), INT_MAX, options);
}
String::StringArray String::Split(const CharArray& separator, int32_t count, StringSplitOptions options) const {
    return SplitByChars(this, CharsOf(separator), count, options);
}
String::StringArray String::Split(const StringArray& separator, StringSplitOptions options) const {
    return Split(separator, INT_MAX, options);
}
String::StringArray String::Split(const StringArray& separator, int32_t count, StringSplitOptions options) const {
    if (!separator.get() || separator->Length() == 0) return SplitByChars(this, {}, count, options);
    if (!SplitWanted(this, count, options)) return sr::NewArray<sr::Ref<String>>(0);
    // At each position the first separator of the list that matches there.
    std::u16string_view text = View();
    std::vector<Separator> found;
    for (size_t i = 0; i < text.size(); ++i) {
        for (int32_t k = 0; k < separator->Length(); ++k) {
            const String* candidate = (*separator)[k].get();
            if (!candidate || candidate->Length() == 0) continue;
            if (text.substr(i, size_t(candidate->Length())) == candidate->View()) {
                found.push_back({i, size_t(candidate->Length())});
                i += size_t(candidate->Length()) - 1;
                break;
            }
        }
    }
    return SplitAt(this, found, count, options == StringSplitOptions::RemoveEmptyEntries);
}

sr::Ref<String> String::Replace(char16_t oldChar, char16_t newChar) const {
    std::u16string_view text = View();
    size_t first = text.find(oldChar);
    if (first == std::u16string_view::npos) return Same(this);
    std::u16string out(text);
    for (size_t i = first; i < out.size(); ++i)
        if (out[i] == oldChar) out[i] = newChar;
    return New(out);
}

sr::Ref<String> String::Replace(const StringRef& oldValue, const StringRef& newValue) const {
    if (!oldValue.get()) NullArgument("oldValue");
    if (oldValue->Length() == 0)
        throw sr::Error<ArgumentException>("String cannot be of zero length.\nParameter name: oldValue");
    std::u16string_view text = View(), from = oldValue->View();
    std::u16string_view to = newValue.get() ? newValue->View() : std::u16string_view();
    size_t at = text.find(from);
    if (at == std::u16string_view::npos) return Same(this);
    std::u16string out;
    size_t done = 0;
    for (; at != std::u16string_view::npos; at = text.find(from, done)) {
        out.append(text.substr(done, at - done));
        out.append(to);
        done = at + from.size();
    }
    out.append(text.substr(done));
    return New(out);
}

sr::Ref<String> String::Trim() const { return Trimmed(this, {}, kBoth); }
sr::Ref<String> String::Trim(char16_t trimChar) const {
    return Trimmed(this, std::u16string_view(&trimChar, 1), kBoth);
}
sr::Ref<String> String::Trim(const CharArray& trimChars) const { return Trimmed(this, CharsOf(trimChars), kBoth); }
sr::Ref<String> String::TrimStart() const { return Trimmed(this, {}, kStart); }
sr::Ref<String> String::TrimStart(char16_t trimChar) const {
    return Trimmed(this, std::u16string_view(&trimChar, 1), kStart);
}
sr::Ref<String> String::TrimStart(const CharArray& trimChars) const {
    return Trimmed(this, CharsOf(trimChars), kStart);
}
sr::Ref<String> String::TrimEnd() const { return Trimmed(this, {}, kEnd); }
sr::Ref<String> String::TrimEnd(char16_t trimChar) const {
    return Trimmed(this, std::u16string_view(&trimChar, 1), kEnd);
}
sr::Ref<String> String::TrimEnd(const CharArray& trimChars) const { return Trimmed(this, CharsOf(trimChars), kEnd); }

bool String::StartsWith(const StringRef& value) const { return StartsWith(value, StringComparison::CurrentCulture); }
bool String::StartsWith(const StringRef& value, StringComparison comparisonType) const {
    if (!value.get()) NullArgument("value");
    CheckComparison(comparisonType);
    if (value.get() == this || value->Length() == 0) return true;
    return Ask(CultureOperation::kStartsWith, View(), value->View(), comparisonType) != 0;
}
bool String::EndsWith(const StringRef& value) const { return EndsWith(value, StringComparison::CurrentCulture); }
bool String::EndsWith(const StringRef& value, StringComparison comparisonType) const {
    if (!value.get()) NullArgument("value");
    CheckComparison(comparisonType);
    if (value.get() == this || value->Length() == 0) return true;
    return Ask(CultureOperation::kEndsWith, View(), value->View(), comparisonType) != 0;
}
bool String::Contains(const StringRef& value) const { return Contains(value, StringComparison::Ordinal); }
bool String::Contains(const StringRef& value, StringComparison comparisonType) const {
    return IndexOf(value, 0, m_Length, comparisonType) >= 0;
}

sr::Ref<String> String::PadLeft(int32_t totalWidth, char16_t paddingChar) const {
    if (totalWidth < 0) OutOfRange("totalWidth", "Non-negative number required.");
    if (totalWidth <= m_Length) return Same(this);
    std::u16string out(size_t(totalWidth - m_Length), paddingChar);
    out += View();
    return New(out);
}

sr::Ref<String> String::PadRight(int32_t totalWidth, char16_t paddingChar) const {
    if (totalWidth < 0) OutOfRange("totalWidth", "Non-negative number required.");
    if (totalWidth <= m_Length) return Same(this);
    std::u16string out(View());
    out.append(size_t(totalWidth - m_Length), paddingChar);
    return New(out);
}

sr::Ref<String> String::Insert(int32_t startIndex, const StringRef& value) const {
    if (!value.get()) NullArgument("value");
    if (startIndex < 0 || startIndex > m_Length) OutOfRange("startIndex", "Index was out of range.");
    if (value->Length() == 0) return Same(this);
    std::u16string out(View());
    out.insert(size_t(startIndex), value->View());
    return New(out);
}

sr::Ref<String> String::Remove(int32_t startIndex) const {
    if (startIndex < 0) OutOfRange("startIndex", "StartIndex cannot be less than zero.");
    if (startIndex >= m_Length) OutOfRange("startIndex", "startIndex must be less than length of string.");
    return Substring(0, startIndex);
}

sr::Ref<String> String::Remove(int32_t startIndex, int32_t count) const {
    if (startIndex < 0) OutOfRange("startIndex", "StartIndex cannot be less than zero.");
    if (count < 0) OutOfRange("count", "Count cannot be less than zero.");
    if (count > m_Length - startIndex)
        OutOfRange("count", "Index and count must refer to a location within the string.");
    if (count == 0) return Same(this);
    std::u16string out(View());
    out.erase(size_t(startIndex), size_t(count));
    return New(out);
}

String::CharArray String::ToCharArray() const { return ToCharArray(0, m_Length); }

String::CharArray String::ToCharArray(int32_t startIndex, int32_t length) const {
    if (startIndex < 0 || startIndex > m_Length || startIndex > m_Length - length)
        OutOfRange("startIndex", "Index was out of range.");
    if (length < 0) OutOfRange("length", "Index was out of range.");
    CharArray array = sr::NewArray<char16_t>(length);
    for (int32_t i = 0; i < length; ++i) (*array)[i] = Chars()[startIndex + i];
    return array;
}

sr::Ref<String> String::Join(const StringRef& separator, const StringArray& value) {
    if (!value.get()) NullArgument("value");
    return Join(separator, value, 0, value->Length());
}

sr::Ref<String> String::Join(const StringRef& separator, const StringArray& value, int32_t startIndex, int32_t count) {
    if (!value.get()) NullArgument("value");
    if (startIndex < 0) OutOfRange("startIndex", "StartIndex cannot be less than zero.");
    if (count < 0) OutOfRange("count", "Count cannot be less than zero.");
    if (startIndex > value->Length() - count)
        OutOfRange("startIndex", "Index and count must refer to a location within the buffer.");
    std::u16string out;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0 && separator.get()) out += separator->View();
        if (const String* piece = (*value)[startIndex + i].get()) out += piece->View();
    }
    return out.empty() ? Empty() : New(out);
}

sr::Ref<String> String::Concat(const ObjectRef& arg0) { return TextOf(arg0.get()); }
sr::Ref<String> String::Concat(const ObjectRef& arg0, const ObjectRef& arg1) {
    return ConcatTexts({arg0.get(), arg1.get()});
}
sr::Ref<String> String::Concat(const ObjectRef& arg0, const ObjectRef& arg1, const ObjectRef& arg2) {
    return ConcatTexts({arg0.get(), arg1.get(), arg2.get()});
}
sr::Ref<String> String::Concat(const ObjectRef& arg0, const ObjectRef& arg1, const ObjectRef& arg2,
                               const ObjectRef& arg3) {
    return ConcatTexts({arg0.get(), arg1.get(), arg2.get(), arg3.get()});
}

sr::Ref<String> String::Concat(const StringArray& values) {
    if (!values.get()) NullArgument("values");
    std::u16string out;
    for (int32_t i = 0; i < values->Length(); ++i)
        if (const String* s = (*values)[i].get()) out += s->View();
    return New(out);
}

sr::Ref<String> String::Concat(const ObjectArray& args) {
    if (!args.get()) NullArgument("args");
    std::u16string out;
    for (int32_t i = 0; i < args->Length(); ++i) out += TextOf((*args)[i].get())->View();
    return New(out);
}

sr::Ref<String> String::Format(const StringRef& format, const ObjectRef& arg0) {
    return Format(format, ObjectsOf({arg0}));
}
sr::Ref<String> String::Format(const StringRef& format, const ObjectRef& arg0, const ObjectRef& arg1) {
    return Format(format, ObjectsOf({arg0, arg1}));
}
sr::Ref<String> String::Format(const StringRef& format, const ObjectRef& arg0, const ObjectRef& arg1,
                               const ObjectRef& arg2) {
    return Format(format, ObjectsOf({arg0, arg1, arg2}));
}
sr::Ref<String> String::Format(const StringRef& format, const ObjectArray& args) {
    if (!format.get()) NullArgument("format");
    if (!args.get()) NullArgument("args");
    return sr::FormatComposite(format.get(), args.get());
}

int32_t String::CompareOrdinal(const StringRef& strA, const StringRef& strB) {
    if (strA.get() == strB.get()) return 0;
    if (!strA.get()) return -1;
    if (!strB.get()) return 1;
    return sr::OrdinalCultureCompare(CultureOperation::kCompare, strA->View(), strB->View(), StringComparison::Ordinal);
}

int32_t String::CompareOrdinal(const StringRef& strA, int32_t indexA, const StringRef& strB, int32_t indexB,
                               int32_t length) {
    if (!strA.get() || !strB.get()) return strA.get() ? 1 : strB.get() ? -1 : 0;
    if (length < 0) OutOfRange("length", "Length cannot be less than zero.");
    if (indexA < 0) OutOfRange("indexA", "Index was out of range.");
    if (indexB < 0) OutOfRange("indexB", "Index was out of range.");
    int32_t lengthA = std::min(length, strA->Length() - indexA), lengthB = std::min(length, strB->Length() - indexB);
    if (lengthA < 0) OutOfRange("indexA", "Index was out of range.");
    if (lengthB < 0) OutOfRange("indexB", "Index was out of range.");
    if (length == 0 || (strA.get() == strB.get() && indexA == indexB)) return 0;
    return sr::OrdinalCultureCompare(CultureOperation::kCompare, strA->View().substr(size_t(indexA), size_t(lengthA)),
                                     strB->View().substr(size_t(indexB), size_t(lengthB)), StringComparison::Ordinal);
}

int32_t String::Compare(const StringRef& strA, const StringRef& strB, StringComparison comparisonType) {
    CheckComparison(comparisonType);
    if (strA.get() == strB.get()) return 0;
    if (!strA.get()) return -1;
    if (!strB.get()) return 1;
    return Ask(CultureOperation::kCompare, strA->View(), strB->View(), comparisonType);
}

bool String::Equals(const StringRef& a, const StringRef& b, StringComparison comparisonType) {
    CheckComparison(comparisonType);
    if (a.get() == b.get()) return true;
    if (!a.get() || !b.get()) return false;
    if (comparisonType == StringComparison::Ordinal) return a->View() == b->View();
    if (comparisonType == StringComparison::OrdinalIgnoreCase) return sr::EqualsOrdinalIgnoreCase(a->View(), b->View());
    return Ask(CultureOperation::kCompare, a->View(), b->View(), comparisonType) == 0;
}

}  // namespace System
