#include "FileInfoText.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>

// ---------------------------------------------------------------------------------
// CCompactText
// ---------------------------------------------------------------------------------

CCompactText::~CCompactText() {
    FreeHeap();
}

char* CCompactText::HeapPointer() const {
    char* pointer = nullptr;
    memcpy(&pointer, m_data, sizeof pointer);
    return pointer;
}

void CCompactText::FreeHeap() {
    if (IsPlain()) return;
    if (IsHeap()) free(HeapPointer());
    m_data[0] = 0;
    m_data[kLast] = 0;
}

void CCompactText::Refer(const char* text) {
    if (text == nullptr) {
        FreeHeap();
        return;
    }
    if (text == CStr()) return;
    FreeHeap();
    memcpy(m_data, &text, sizeof text);
    m_data[kLast] = kReferred;
}

void CCompactText::Assign(const char* text) {
    const size_t length = text != nullptr ? strlen(text) : 0;
    // The text may be this object's own (a record renamed to its own name).
    if (text != nullptr && text == CStr()) return;
    if (length < kBytes) {
        char copy[kBytes];
        if (length != 0) memcpy(copy, text, length);
        copy[length] = 0;
        FreeHeap();
        memcpy(m_data, copy, length + 1);
        m_data[kLast] = 0;
        return;
    }
    char* heap = static_cast<char*>(malloc(length + 1));
    if (heap == nullptr) throw std::bad_alloc();
    memcpy(heap, text, length + 1);
    FreeHeap();
    memcpy(m_data, &heap, sizeof heap);
    m_data[kLast] = kOwned;
}

// ---------------------------------------------------------------------------------
// CSharedText
// ---------------------------------------------------------------------------------

struct CSharedText::Block {
    size_t refs;
    size_t length;
    char text[1];
};

namespace {

struct SharedTextPool {
    std::mutex lock;
    std::unordered_map<std::string_view, CSharedText::Block*> blocks;
};

// Never destroyed: records that outlive the other statics still return their paths.
SharedTextPool& Pool() {
    static SharedTextPool* pool = new SharedTextPool();
    return *pool;
}

}  // namespace

void CSharedText::Assign(const char* text) {
    if (text == nullptr || *text == 0) {
        Reset();
        return;
    }
    const std::string_view key(text);
    if (m_pBlock != nullptr && std::string_view(m_pBlock->text, m_pBlock->length) == key) return;
    SharedTextPool& pool = Pool();
    Block* block = nullptr;
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        auto it = pool.blocks.find(key);
        if (it != pool.blocks.end()) {
            block = it->second;
        } else {
            block = static_cast<Block*>(malloc(offsetof(Block, text) + key.size() + 1));
            if (block == nullptr) throw std::bad_alloc();
            block->refs = 0;
            block->length = key.size();
            memcpy(block->text, key.data(), key.size());
            block->text[key.size()] = 0;
            try {
                pool.blocks.emplace(std::string_view(block->text, block->length), block);
            } catch (...) {
                free(block);
                throw;
            }
        }
        ++block->refs;
    }
    Reset();
    m_pBlock = block;
}

const char* CSharedText::CStr() const {
    return m_pBlock != nullptr ? m_pBlock->text : "";
}

void CSharedText::Reset() {
    if (m_pBlock == nullptr) return;
    SharedTextPool& pool = Pool();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (--m_pBlock->refs == 0) {
            pool.blocks.erase(std::string_view(m_pBlock->text, m_pBlock->length));
            free(m_pBlock);
        }
    }
    m_pBlock = nullptr;
}

size_t CSharedText::PoolSize() {
    SharedTextPool& pool = Pool();
    std::lock_guard<std::mutex> guard(pool.lock);
    return pool.blocks.size();
}
