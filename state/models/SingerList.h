#pragma once
// The singer codes of a chart row. Rows nearly always name one or two singers, so those are
// held inside the row itself; a chart of thousands of rows then costs no allocation per row,
// and the list packs into the row's last 12 bytes. Longer lists move to the heap. Reads like
// the std::vector<int> it stands in for, and turns into one where a caller keeps a copy.
#include <cstdint>
#include <cstring>
#include <vector>

class SingerList {
public:
    using value_type = int;
    using const_iterator = const int*;

    SingerList() = default;
    SingerList(const SingerList& other) { append(other); }
    SingerList& operator=(const SingerList& other) {
        if (this != &other) {
            clear();
            append(other);
        }
        return *this;
    }
    ~SingerList() { clear(); }

    void push_back(int code) {
        if (mSize == kInline) {
            // Inline to the heap.
            int* heap = new int[2 * kInline];
            heap[0] = mSlots[0];
            heap[1] = mSlots[1];
            setHeap(heap);
        } else if (mSize > kInline && (mSize & (mSize - 1)) == 0) {
            // A full heap list (its capacity is the power of two at or above its size).
            int* heap = new int[2 * static_cast<size_t>(mSize)];
            std::memcpy(heap, heapData(), mSize * sizeof(int));
            delete[] heapData();
            setHeap(heap);
        }
        (mSize < kInline ? mSlots : heapData())[mSize++] = code;
    }
    void clear() {
        if (mSize > kInline) delete[] heapData();
        mSize = 0;
    }

    bool empty() const { return mSize == 0; }
    size_t size() const { return mSize; }
    const int* data() const { return mSize <= kInline ? mSlots : heapData(); }
    const int* begin() const { return data(); }
    const int* end() const { return data() + mSize; }
    int front() const { return data()[0]; }
    int back() const { return data()[mSize - 1]; }
    int operator[](size_t i) const { return data()[i]; }

    operator std::vector<int>() const { return std::vector<int>(begin(), end()); }  // NOLINT: stands in for one

    friend bool operator==(const SingerList& a, const SingerList& b) { return same(a, b.data(), b.size()); }
    friend bool operator==(const SingerList& a, const std::vector<int>& b) { return same(a, b.data(), b.size()); }
    friend bool operator==(const std::vector<int>& a, const SingerList& b) { return b == a; }
    friend bool operator!=(const SingerList& a, const SingerList& b) { return !(a == b); }
    friend bool operator!=(const SingerList& a, const std::vector<int>& b) { return !(a == b); }
    friend bool operator!=(const std::vector<int>& a, const SingerList& b) { return !(a == b); }

private:
    static const uint32_t kInline = 2;

    // Beyond kInline codes the slots hold the heap pointer instead (copied in and out, as the
    // slots are only int-aligned).
    int* heapData() const {
        int* heap;
        std::memcpy(&heap, mSlots, sizeof heap);
        return heap;
    }
    void setHeap(int* heap) { std::memcpy(mSlots, &heap, sizeof heap); }

    void append(const SingerList& other) {
        for (int code : other) push_back(code);
    }
    static bool same(const SingerList& a, const int* b, size_t size) {
        return a.size() == size && (size == 0 || std::memcmp(a.data(), b, size * sizeof(int)) == 0);
    }

    uint32_t mSize = 0;
    int mSlots[kInline];
    static_assert(sizeof(int) * kInline >= sizeof(int*), "the slots hold a pointer");
};
