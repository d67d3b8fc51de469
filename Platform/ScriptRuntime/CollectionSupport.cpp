#include "Platform/ScriptRuntime/CollectionSupport.h"

#include <string>

namespace sr {

void ThrowCollectionModified() {
    throw Error<System::InvalidOperationException>("The collection was changed during its walk; the walk cannot go on.");
}

void ThrowCollectionEmpty(const char* text) { throw Error<System::InvalidOperationException>(text); }

void ThrowNullArgument(const char* name) {
    throw Error<System::ArgumentNullException>(std::string("Value cannot be null.\nParameter name: ") + name);
}

}  // namespace sr
