// libFuzzer harness for the DDS decoder, alone and behind the content sniffing of the
// picture decoder. A decoded picture must have a size we accept and exactly one pixel per
// position; a failed decode must leave the output untouched.
#include <cstdint>
#include <cstring>

#include "FuzzScratch.h"
#include "platform/DdsDecoder.h"
#include "platform/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using FuzzSupport::Check;
    Platform::DecodedImage image;
    image.width = -1;  // marks an untouched output
    const bool decoded = Platform::DecodeDds(data, size, image);
    if (decoded) {
        Check(Platform::HasDdsMagic(data, size), "only files with the magic decode");
        Check(image.width > 0 && image.height > 0, "a decoded picture has pixels");
        Check(Platform::ImageSizeAcceptable(image.width, image.height), "decoded size within the budget");
        Check(image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
              "one pixel per position");
    } else {
        Check(image.width == -1 && image.pixels.empty(), "a failed decode leaves the output alone");
    }

    // Through the general decoder, which recognises the magic and must agree.
    Platform::DecodedImage general;
    const bool generalDecoded = Platform::DecodeImage(data, size, general);
    if (Platform::HasDdsMagic(data, size)) {
        Check(generalDecoded == decoded, "the general decoder sends DDS files to the DDS decoder");
        if (decoded) {
            Check(general.width == image.width && general.height == image.height, "same size both ways");
            Check(general.pixels == image.pixels, "same pixels both ways");
        }
    }
    return 0;
}
