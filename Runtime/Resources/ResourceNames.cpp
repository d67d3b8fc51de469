#include "Runtime/Resources/ResourceNames.h"

EngineString ToLowerASCII(const char* text) {
    EngineString out(text ? text : "");
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}
