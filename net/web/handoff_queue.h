#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace VTR {

// A fixed ring that one thread fills and one other thread empties, without a lock: each side
// writes only its own index, and publishes it after the slot it covers is written or read.
// A full ring refuses the item; the producer keeps it and offers it again.
template <typename Item, std::size_t Capacity>
class HandoffQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "a power of two, so the indices may wrap");

public:
    // Producer side; false when the ring is full.
    bool push(const Item& item) {
        const std::size_t tail = tailIndex.load(std::memory_order_relaxed);
        if (tail - headIndex.load(std::memory_order_acquire) == Capacity) {
            return false;
        }
        slots[tail % Capacity] = item;
        tailIndex.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer side; false when the ring is empty.
    bool pop(Item& item) {
        const std::size_t head = headIndex.load(std::memory_order_relaxed);
        if (head == tailIndex.load(std::memory_order_acquire)) {
            return false;
        }
        item = slots[head % Capacity];
        headIndex.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<Item, Capacity> slots{};
    // Apart, so that the two threads do not share a cache line on every item.
    alignas(64) std::atomic<std::size_t> headIndex{0};
    alignas(64) std::atomic<std::size_t> tailIndex{0};
};

}  // namespace VTR
