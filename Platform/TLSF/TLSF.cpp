// Placeholder until the pool allocator lands.
