#pragma once

// Every option bit a transfer is constructed with and every meta flag a
// type-tree node or a remapped field can carry, in one place so that bits are
// never reused by accident.

// Option bits: the word a transfer is built with (`GetFlags()`).
enum TransferOptions : int {
    kTransferNoOptions = 0,
    // References are converted between instance IDs and the (m_FileID,
    // m_PathID) pair of the serialized file being read or written.
    kTransferReadWriteFromSerializedFile = 0x1,
    // Type trees: nodes flagged kMetaFlagUnnumbered keep index -1.
    kTransferOmitUnnumberedIndices = 0x20,
    // Serialized files pass this on to every object they read.
    kTransferLoadedFromSerializedFile = 0x100,
    // Set by the unused-asset pass on its remap transfer.
    kTransferUnloadPass = 0x2000,
    // Game-object component lists, a component's game object and a
    // transform's parent and children are left out; the classes test it.
    kTransferSkipHierarchyLinks = 0x4000,
    // The object is read on the loading thread.
    kTransferLoadingThread = 0x800000,
    // The file is the built-in resources file.
    kTransferBuiltinResourcesFile = 0x1000000,
    // Set by the unused-asset pass on its remap transfer.
    kTransferUnloadPassCollect = 0x2000000,
};

// Meta flags: given when a field is opened, inherited by its children
// (kMetaFlagAnyChildAligned excepted) and handed to the remap functor.
enum TransferMetaFlags : int {
    kMetaFlagNone = 0,
    // Internal parts of a value: reference halves, the array inside a string.
    kMetaFlagInternal = 0x1,
    kMetaFlagReadOnly = 0x10,
    // References followed when collecting the objects an object depends on.
    kMetaFlagFollowReference = 0x40,
    kMetaFlagBoolean = 0x100,
    kMetaFlagPlainField = 0x800,
    // Left unnumbered under kTransferOmitUnnumberedIndices.
    kMetaFlagUnnumbered = 0x1000,
    // The node's data is followed by padding to a 4-byte boundary.
    kMetaFlagAlignBytes = 0x4000,
    // The node or one of its descendants carries kMetaFlagAlignBytes.
    kMetaFlagAnyChildAligned = 0x8000,
    // Links of the object hierarchy (component lists, parents, children).
    kMetaFlagHierarchyLink = 0x10000,
    // Small vector-like value types (vectors, quaternions, colours).
    kMetaFlagVectorValue = 0x200000,
    kMetaFlagBitMask = 0x400000,
};
