#pragma once
#include "Runtime/Core/Objects/GameManager.h"

// The master-server client's manager (manager slot 14). It stores nothing
// beyond its base yet; the master-server protocol builds on it.
class MasterServerInterface : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(MasterServerInterface, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    MasterServerInterface(MemoryLabel label, ObjectCreationMode mode);
};
