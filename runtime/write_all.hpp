// Writing every byte to a descriptor, however the descriptor makes us wait.
#pragma once

#include <cstddef>
#include <span>

namespace kalvor {

// Writes all of bytes to descriptor, in order. A signal that interrupts the
// write, a non-blocking descriptor that is full (it waits until the descriptor
// takes more) and a partial write all only delay it. It stops early only when
// the descriptor cannot take the bytes at all (the reader is gone, the disk is
// full, the descriptor is not open for writing, ...); those bytes are dropped.
// The descriptor's flags are never changed: its file description may be shared.
// Gives the number of bytes written.
std::size_t writeAll(int descriptor, std::span<const char> bytes);

}  // namespace kalvor
