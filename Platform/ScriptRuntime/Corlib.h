#pragma once
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Image.h"

namespace sr {

// The core library's generic list: a class named "List`1" of the core image
// (its definition or an instantiation).
bool IsGenericListClass(const Class* klass);
// The item array field of a list class (its second declared field); null
// for any other class.
const Field* GetGenericListItemsField(const Class* klass);
// The list's element class (its type argument); null for other classes.
const Class* GetGenericListElementClass(const Class* klass);

}  // namespace sr
