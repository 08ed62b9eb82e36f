// libFuzzer harness for the compiled message catalog reader: any bytes open as a catalog or are
// refused; an opened one finds each of its own originals (its translation, or none when that is
// empty) and reads every string inside the bytes, which AddressSanitizer holds it to.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/MessageCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size, so reading one byte past it is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    Platform::MessageCatalog catalog;
    if (!catalog.Open(bytes.data(), bytes.size())) {
        if (catalog.MessageCount() != 0 || catalog.Find("Back") != nullptr) __builtin_trap();
        return 0;
    }
    for (std::uint32_t i = 0; i < catalog.MessageCount(); ++i) {
        const char* original = catalog.OriginalAt(i);
        const char* translation = catalog.TranslationAt(i);
        const char* found = catalog.Find(original);
        const bool expected = original[0] != '\0' && translation[0] != '\0';
        if (expected ? found != translation : found != nullptr) __builtin_trap();
        (void)std::strlen(translation);
    }
    (void)catalog.Find("a text no catalog holds");
    return 0;
}
