#pragma once
// Counts heap allocations of the benchmark process. Every operator new and every malloc,
// calloc, realloc and aligned allocation of the process (the game, libstdc++, SDL and its
// libraries alike) goes through counting replacements defined in AllocationCounter.cpp.
#include <cstdint>

namespace Bench {

// Starts counting allocations made on the calling thread (other threads are not counted:
// the audio mixer's thread belongs to the sound device, not to the game's frame).
void StartCountingAllocations();
// Stops counting and returns the number counted since the start.
std::uint64_t StopCountingAllocations();

}  // namespace Bench
