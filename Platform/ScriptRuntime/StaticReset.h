#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/SharedStatics.h"

namespace sr {

// A list of an image's statics that Reset returns to their declared values
// (the test binaries reset them between test cases): the static fields of
// its classes (SR_STATIC_FIELD), shared statics and any other static the
// image names. A static's declared value is the one it holds when it is
// added, so an image adds them in its RegisterImage_... function, before
// any of its script code runs. Main thread only.
class StaticResetList {
public:
    // Every static field of the image's classes registered so far.
    void AddStaticFields(const Image* image);
    // One static field of a class.
    void AddStaticField(const Field* field);
    // A shared static: reset to null.
    template<class T>
    void AddShared(SharedStatic<T>& shared) {
        m_Entries.push_back({shared.Name(), [&shared] { shared.Set(nullptr); }});
    }
    // Any C++ static: its current value is the declared one.
    template<class T>
    void AddValue(const char* name, T& variable) {
        m_Entries.push_back({name, [&variable, declared = variable] { variable = declared; }});
    }

    void Reset() const;
    int Count() const { return static_cast<int>(m_Entries.size()); }
    // The names in the order they were added ("Class.field" for fields).
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        std::function<void()> reset;
    };
    std::vector<Entry> m_Entries;
};

}  // namespace sr
