#pragma once
// A compiled message catalog (a GNU .mo file, as msgfmt writes it) read in place: the English
// text of a message finds its translation by a binary search over the catalog's sorted
// originals. Nothing is copied or allocated; the bytes must outlive the catalog. Every offset
// and length is checked once when the catalog is opened, so a damaged or hostile file is
// refused whole instead of being read out of bounds.
#include <cstddef>
#include <cstdint>

namespace Platform {

class MessageCatalog {
public:
    static constexpr std::size_t kMaxBytes = 1u << 20;    // larger catalogs are refused
    static constexpr std::uint32_t kMaxMessages = 4096;  // so are catalogs with more messages

    // Takes `bytes` as the catalog when they are a sound one: true; false (and empty) when they
    // are not (bad magic or revision, a table or string outside the bytes, a string without its
    // terminating zero, originals out of order, too large).
    bool Open(const std::uint8_t* bytes, std::size_t size);
    // The translation of `original`, or null when the catalog has none (or is empty). The
    // catalog's header (the empty original) is never returned.
    const char* Find(const char* original) const;
    std::uint32_t MessageCount() const { return count_; }
    // The original and the translation of message `index` (0 .. MessageCount() - 1, in the
    // catalog's order; 0 is the header, whose original is empty).
    const char* OriginalAt(std::uint32_t index) const { return index < count_ ? String(originals_, index) : nullptr; }
    const char* TranslationAt(std::uint32_t index) const {
        return index < count_ ? String(translations_, index) : nullptr;
    }

private:
    std::uint32_t Word(std::size_t offset) const;
    const char* String(std::uint32_t table, std::uint32_t index) const;

    const std::uint8_t* bytes_ = nullptr;
    std::size_t size_ = 0;
    bool bigEndian_ = false;
    std::uint32_t count_ = 0;
    std::uint32_t originals_ = 0;     // offset of the originals' (length, offset) table
    std::uint32_t translations_ = 0;  // offset of the translations' table
};

}  // namespace Platform
