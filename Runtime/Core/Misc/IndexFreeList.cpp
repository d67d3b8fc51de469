#include "Runtime/Core/Misc/IndexFreeList.h"

IndexFreeList::IndexFreeList() { m_Next.push_back(0); }

uint32_t IndexFreeList::Allocate() {
    const uint32_t index = m_Head;
    if (index == m_Next.size()) m_Next.push_back(index + 1);
    m_Head = m_Next[index];
    return index;
}

void IndexFreeList::Free(uint32_t index) {
    m_Next[index] = m_Head;
    m_Head = index;
}
