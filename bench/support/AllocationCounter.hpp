#pragma once
// Counts heap allocations so a benchmark can report how many its timed loop makes. The global
// operator new and delete below replace the library's, so this header goes into exactly one
// source file of a benchmark program (each benchmark is one file).

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_support {

inline std::atomic<int64_t> allocations{0};

// Allocations made so far.
inline int64_t Allocations() { return allocations.load(std::memory_order_relaxed); }

}  // namespace bench_support

// Kept out of line: inlined, g++ would pair the malloc in one with the free in the other and
// warn about a mismatched allocation.
[[gnu::noinline]] void* operator new(std::size_t size) {
  bench_support::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
