// Length-prefixed byte buffers and the traced byte store that writes the trace.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "runtime/fn_deleter.hpp"

namespace kalvor {

// A Buffer is one heap block: a 64-bit length word followed by `length` data
// bytes. It is referred to by the address of its length word; the resize,
// traced-store and copy routines take the address of the data instead.

// Makes a Buffer of n zero bytes and gives back the address of its length word.
std::uint64_t* rt_buffer_new(std::uint64_t n);

// Reallocates the Buffer whose data starts at `data` to n bytes. Bytes beyond
// the old length are not cleared. The block may move: use the returned address.
std::uint64_t* rt_buffer_resize(std::uint8_t* data, std::uint64_t n);

// Writes the trace line for (index, value) to standard output, then stores the
// low 8 bits of value at data[index]. Always gives 1.
int rt_buffer_store_traced(std::uint8_t* data, std::uint64_t index, std::int32_t value);

// A new zero-terminated text holding the Buffer's data bytes; the caller owns it.
char* rt_buffer_copy(const std::uint8_t* data);

// Sign extension of a cell count to a Buffer length.
std::int64_t rt_int_widen(std::int32_t value);

void rt_buffer_release(std::uint64_t* buffer);
void rt_text_release(char* text);

inline std::uint8_t* bufferData(std::uint64_t* buffer)
{
    return reinterpret_cast<std::uint8_t*>(buffer + 1);
}

inline const std::uint8_t* bufferData(const std::uint64_t* buffer)
{
    return reinterpret_cast<const std::uint8_t*>(buffer + 1);
}

inline std::uint64_t bufferLength(const std::uint64_t* buffer)
{
    return *buffer;
}

using OwnedBuffer = std::unique_ptr<std::uint64_t, FnDeleter<rt_buffer_release>>;
using OwnedText = std::unique_ptr<char, FnDeleter<rt_text_release>>;

// rt_buffer_resize for an owned Buffer: ownership moves to the returned owner.
OwnedBuffer resizeBuffer(OwnedBuffer buffer, std::uint64_t n);

// Builds a Buffer of elements.size() bytes the traced way: 200 zero bytes,
// then element i stored traced at index i, each store but the last followed by
// a resize to i + 2 bytes. Prints one trace line per element, in index order.
OwnedBuffer buildTracedBuffer(std::span<const std::int32_t> elements);

inline std::span<const std::uint8_t> bufferBytes(const OwnedBuffer& buffer)
{
    return {bufferData(buffer.get()), static_cast<std::size_t>(bufferLength(buffer.get()))};
}

}  // namespace kalvor
