// Length-prefixed byte buffers and the traced byte store.
#include "runtime/buffer.hpp"

#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "runtime/console_output.hpp"
#include "runtime/fatal.hpp"

namespace kalvor {

namespace {

// The length word sits directly before the data bytes.
constexpr std::uint64_t lengthWordSize = sizeof(std::uint64_t);
constexpr std::uint64_t initialTracedBufferLength = 200;

std::uint64_t* lengthWordOf(std::uint8_t* data)
{
    // Steps back one length word from the data address to the start of the heap block, which is
    // the address realloc and free need.
    return reinterpret_cast<std::uint64_t*>(data) - 1;
}

std::size_t blockSize(std::uint64_t length)
{
    // Ends the program rather than let the length word plus the length wrap around size_t.
    if (length > std::numeric_limits<std::size_t>::max() - lengthWordSize) {
        exitWithError("out of memory", "a buffer length is too large");
    }
    return static_cast<std::size_t>(lengthWordSize + length);
}

}  // namespace

std::uint64_t* rt_buffer_new(std::uint64_t n)
{
    // calloc zero-fills the data bytes; the length is then written into the first word.
    auto* block = static_cast<std::uint64_t*>(std::calloc(1, blockSize(n)));
    if (block == nullptr) {
        exitWithError("out of memory", "cannot make a buffer");
    }
    *block = n;
    return block;
}

std::uint64_t* rt_buffer_resize(std::uint8_t* data, std::uint64_t n)
{
    // realloc keeps the old bytes up to the smaller of the two sizes. The new length is written
    // into the block it returns, which may be at a new address.
    auto* block = static_cast<std::uint64_t*>(std::realloc(lengthWordOf(data), blockSize(n)));
    if (block == nullptr) {
        exitWithError("out of memory", "cannot resize a buffer");
    }
    *block = n;
    return block;
}

int rt_buffer_store_traced(std::uint8_t* data, std::uint64_t index, std::int32_t value)
{
    // The conversions follow the fixed-width types, so 32-bit machines print the same.
    printConsole("set: %" PRIu64 " = %" PRIi32 "\n", index, value);
    // Only the low 8 bits are kept: a value of 300 is stored as 44.
    data[index] = static_cast<std::uint8_t>(value);
    return 1;
}

char* rt_buffer_copy(const std::uint8_t* data)
{
    const std::uint64_t length = *(reinterpret_cast<const std::uint64_t*>(data) - 1);
    // One byte more than the length. calloc leaves that byte zero, so the text is terminated even
    // when the data holds no zero byte.
    auto* text = static_cast<char*>(std::calloc(1, blockSize(length) - lengthWordSize + 1));
    if (text == nullptr) {
        exitWithError("out of memory", "cannot copy a text");
    }
    std::memcpy(text, data, static_cast<std::size_t>(length));
    return text;
}

std::int64_t rt_int_widen(std::int32_t value)
{
    return value;
}

void rt_buffer_release(std::uint64_t* buffer)
{
    std::free(buffer);
}

void rt_text_release(char* text)
{
    std::free(text);
}

OwnedBuffer resizeBuffer(OwnedBuffer buffer, std::uint64_t n)
{
    // release hands over the raw block first, so the old owner cannot free an address that realloc
    // may already have freed.
    std::uint64_t* moved = rt_buffer_resize(bufferData(buffer.release()), n);
    return OwnedBuffer{moved};
}

OwnedBuffer buildTracedBuffer(std::span<const std::int32_t> elements)
{
    OwnedBuffer buffer{rt_buffer_new(initialTracedBufferLength)};
    const std::uint64_t count = elements.size();
    for (std::uint64_t i = 0; i < count; ++i) {
        rt_buffer_store_traced(bufferData(buffer.get()), i, elements[i]);
        if (i + 1 < count) {
            // The first resize shrinks the 200-byte block to 2 bytes. From then on the length
            // stays one past the index just stored, so seven elements end with a length of 7.
            buffer = resizeBuffer(std::move(buffer), i + 2);
        }
    }
    return buffer;
}

}  // namespace kalvor
