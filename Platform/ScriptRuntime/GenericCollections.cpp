#include "Platform/ScriptRuntime/HashSet.h"
#include "Platform/ScriptRuntime/Queue.h"
#include "Platform/ScriptRuntime/SortedList.h"
#include "Platform/ScriptRuntime/Stack.h"

namespace System::Collections::Generic::detail {

const sr::Class* GenericDefinition(const char* name) {
    sr::ClassInit init;
    init.nameSpace = "System.Collections.Generic";
    init.name = name;
    init.parent = Object::StaticClass();
    init.genericDefinition = true;
    auto* klass = new sr::Class(std::move(init));
    sr::ClassBuilder(klass).Finish();
    return klass;
}

const sr::Class* QueueDefinitionClass() {
    static const sr::Class* klass = GenericDefinition("Queue`1");
    return klass;
}
const sr::Class* StackDefinitionClass() {
    static const sr::Class* klass = GenericDefinition("Stack`1");
    return klass;
}
const sr::Class* HashSetDefinitionClass() {
    static const sr::Class* klass = GenericDefinition("HashSet`1");
    return klass;
}
const sr::Class* SortedListDefinitionClass() {
    static const sr::Class* klass = GenericDefinition("SortedList`2");
    return klass;
}

}  // namespace System::Collections::Generic::detail
