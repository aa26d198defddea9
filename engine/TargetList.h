#pragma once
// The entries of one target in the order added, linked through their own `prev` and `next`,
// so that one leaves in O(1): the scheduler's timers and the action manager's actions.
namespace engine {

template <typename T>
struct TargetList {
    T* first = nullptr;
    T* last = nullptr;

    void append(T* item) {
        item->prev = last;
        item->next = nullptr;
        if (last) {
            last->next = item;
        } else {
            first = item;
        }
        last = item;
    }

    void unlink(T* item) {
        if (item->prev) {
            item->prev->next = item->next;
        } else {
            first = item->next;
        }
        if (item->next) {
            item->next->prev = item->prev;
        } else {
            last = item->prev;
        }
        item->prev = item->next = nullptr;
    }
};

}  // namespace engine
