// Replacements of the global allocation functions that count calls while a measurement runs.
// They forward to glibc's own entry points, so memory from either side may be freed by the
// other. Definitions in the executable take precedence over the C library's for every
// shared library of the process as well.
#include "AllocationCounter.h"

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

// Both atomics have constant initial values, so they are ready before any constructor runs.
// Allocations made during program start-up pass through Count() harmlessly while this is false.
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};
// Read only after counting is found true, so its value before the first start does not matter.
pthread_t countedThread;

// Runs inside malloc itself, so nothing here may allocate, or it would call itself without end. It
// runs before the request is made, so a failed allocation counts too.
void Count() {
    if (counting.load(std::memory_order_relaxed) && pthread_equal(pthread_self(), countedThread)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
}

// Calls glibc directly instead of the malloc below, which would count the same request a second
// time. A size of 0 becomes 1 because new must return a non-null pointer, while malloc(0) may
// return null.
void* NewOrThrow(std::size_t size) {
    Count();
    void* pointer = __libc_malloc(size == 0 ? 1 : size);
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
}

void* AlignedNewOrThrow(std::size_t size, std::align_val_t alignment) {
    Count();
    void* pointer = __libc_memalign(static_cast<std::size_t>(alignment), size == 0 ? 1 : size);
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
}

}  // namespace

namespace Bench {

// The thread and the zeroed total are set before the flag, so the first counted call finds both
// ready.
void StartCountingAllocations() {
    countedThread = pthread_self();
    allocations.store(0);
    counting.store(true);
}

// The total stays until the next start, so a second stop returns the same number.
std::uint64_t StopCountingAllocations() {
    counting.store(false);
    return allocations.load();
}

}  // namespace Bench

// ---- C allocation functions ---------------------------------------------------------------
extern "C" {

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}

// Adds one per call, even when the block shrinks or stays in place.
void* realloc(void* pointer, std::size_t size) {
    Count();
    return __libc_realloc(pointer, size);
}

void free(void* pointer) { __libc_free(pointer); }

void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    Count();
    // An alignment of 24 passes the first test with 8-byte pointers but fails the second, as 24 &
    // 23 is 16.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* pointer = __libc_memalign(alignment, size);
    // Failure is told by the return value, and *result is written only on success.
    if (pointer == nullptr) return ENOMEM;
    *result = pointer;
    return 0;
}

}  // extern "C"

// ---- C++ allocation functions -------------------------------------------------------------
void* operator new(std::size_t size) { return NewOrThrow(size); }
void* operator new[](std::size_t size) { return NewOrThrow(size); }
// Reports failure as null instead of throwing, so it cannot share NewOrThrow.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AlignedNewOrThrow(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AlignedNewOrThrow(size, alignment); }

// Every form of delete ends in the same call: glibc finds a block's size itself and frees aligned
// blocks the same way, so the size and alignment arguments go unused.
void operator delete(void* pointer) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept { __libc_free(pointer); }
