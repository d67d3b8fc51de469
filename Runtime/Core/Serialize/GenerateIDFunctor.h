#pragma once

// Visits the object references of an object's remap transfer: maps (instance
// ID, meta flags of the field it sits in) to the instance ID the reference
// should hold. Cloning renumbers, the unused-asset pass marks, the
// dependency collector collects.
class GenerateIDFunctor {
public:
    virtual int MapID(int instanceID, int metaFlags) = 0;
    virtual ~GenerateIDFunctor() = default;
};
