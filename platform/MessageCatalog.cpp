/*
 * Looks messages up in catalog bytes that stay where the caller put them. Open checks the header,
 * both tables, each string and the sort order on a separate candidate, and takes it over only when
 * everything has passed, so a refusal leaves the catalog empty. Find then searches by halves
 * without bounds checks of its own: Word and String rely on what Open has established about
 * offsets, byte order and count.
 */
#include "platform/MessageCatalog.h"

#include <cstring>
#include <initializer_list>

namespace Platform {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::size_t kHeaderBytes = 28;  // magic, revision, count, two table offsets, hash size and offset

}  // namespace

// Putting the word together byte by byte works at unaligned offsets and on a host of either byte
// order. The caller guarantees four readable bytes at the offset.
std::uint32_t MessageCatalog::Word(std::size_t offset) const {
    const std::uint8_t* p = bytes_ + offset;
    if (bigEndian_) {
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

const char* MessageCatalog::String(std::uint32_t table, std::uint32_t index) const {
    // Entries are 8 bytes, length then offset: with a table at 28, index 2 has its entry at 44 and
    // its string offset at 48.
    const std::size_t entry = std::size_t{table} + std::size_t{index} * 8;
    return reinterpret_cast<const char*>(bytes_ + Word(entry + 4));
}

bool MessageCatalog::Open(const std::uint8_t* bytes, std::size_t size) {
    *this = MessageCatalog{};
    if (bytes == nullptr || size < kHeaderBytes || size > kMaxBytes) return false;
    MessageCatalog candidate;
    candidate.bytes_ = bytes;
    candidate.size_ = size;
    if (candidate.Word(0) != kMagic) {
        candidate.bigEndian_ = true;
        if (candidate.Word(0) != kMagic) return false;
    }
    if ((candidate.Word(4) >> 16) != 0) return false;  // only major revision 0 is known
    const std::uint32_t count = candidate.Word(8);
    const std::uint32_t originals = candidate.Word(12);
    const std::uint32_t translations = candidate.Word(16);
    if (count > kMaxMessages) return false;
    const std::size_t tableBytes = std::size_t{count} * 8;
    for (const std::uint32_t table : {originals, translations}) {
        // Subtracting after the first test cannot wrap, whereas adding the table's offset and size
        // might.
        if (table > size || size - table < tableBytes) return false;
    }
    // Every string lies inside the bytes and ends with its zero.
    for (const std::uint32_t table : {originals, translations}) {
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t entry = std::size_t{table} + std::size_t{i} * 8;
            const std::uint32_t length = candidate.Word(entry);
            const std::uint32_t offset = candidate.Word(entry + 4);
            // The <= keeps room for the terminator: in 100 bytes, offset 90 with length 9 has its
            // zero at 99, while length 10 is refused.
            if (offset > size || size - offset <= length || bytes[offset + length] != '\0') return false;
        }
    }
    // The search needs the originals in strcmp order, as msgfmt writes them.
    candidate.originals_ = originals;
    for (std::uint32_t i = 1; i < count; ++i) {
        // Equal neighbours are refused too, so a search has one possible match.
        if (std::strcmp(candidate.String(originals, i - 1), candidate.String(originals, i)) >= 0) return false;
    }
    candidate.translations_ = translations;
    candidate.count_ = count;
    *this = candidate;
    return true;
}

const char* MessageCatalog::Find(const char* original) const {
    if (original == nullptr || original[0] == '\0') return nullptr;
    std::uint32_t low = 0;
    std::uint32_t high = count_;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const int order = std::strcmp(original, String(originals_, middle));
        if (order == 0) {
            const char* translation = String(translations_, middle);
            // An empty translation counts as none.
            return translation[0] != '\0' ? translation : nullptr;
        }
        if (order < 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return nullptr;
}

}  // namespace Platform
