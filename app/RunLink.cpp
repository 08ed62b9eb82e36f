/*
 * Turns an input script into a link that carries the whole run in its own text. RunLinkForScript
 * checks the length, parses the script, then passes the text through Gzip and Base64Url. A failure
 * sets the error and leaves the link as it was.
 */
#include "app/RunLink.h"

#include <zlib.h>

#include <algorithm>

#include "app/InputScript.h"
#include "platform/Translate.h"

namespace App {

std::string Base64Url(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    // Three bytes make four digits, and the count rounds up because no padding is added: 4 bytes
    // reserve (16 + 2) / 3 = 6, four for the full group and two for the byte left over.
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) text += kDigits[(group >> shift) & 63];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        // The second byte is read only when there is one. A lone 0xFF gives digits 63 and 48, so
        // "_w".
        const std::uint32_t group = (bytes[i] << 16) | (left == 2 ? bytes[i + 1] << 8 : 0);
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        if (left == 2) text += kDigits[(group >> 6) & 63];
    }
    return text;
}

bool Gzip(const std::string& text, std::vector<std::uint8_t>& packed, std::size_t maxPacked) {
    z_stream stream{};
    constexpr int kGzipWindowBits = 15 + 16;  // a gzip header and trailer around the deflate data
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    packed.resize(std::min<std::size_t>(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, maxPacked));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    // This single call must take in all the text. If the output fills first, the result is not
    // Z_STREAM_END, and packed is left holding a cut-off stream that must not be used.
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

bool RunLinkForScript(const std::string& scriptText, std::string& link, std::string& error) {
    if (scriptText.size() > kLongestRunLinkScript) {
        error = Printed(Tr("the run is too long for a link (%zu bytes, at most %zu)"), scriptText.size(),
                        static_cast<std::size_t>(kLongestRunLinkScript));
        return false;
    }
    // Parsing only tests the script; the text itself is packed, exactly as given.
    InputScript script;
    std::string why;
    if (!script.Parse(scriptText, why)) {
        error = Printed(Tr("not an input script: %s"), why.c_str());
        return false;
    }
    // Packed bytes past what the longest parameter encodes are never made.
    constexpr std::size_t kLongestPacked = kLongestRunLinkParameter / 4 * 3;
    std::vector<std::uint8_t> packed;
    if (!Gzip(scriptText, packed, kLongestPacked)) {
        error = Printed(Tr("the run is too long for a link (it packs into more than %zu characters)"),
                        static_cast<std::size_t>(kLongestRunLinkParameter));
        return false;
    }
    const std::string parameter = Base64Url(packed);
    // The alphabet needs no escaping in a link, and browsers do not send what follows the # to the
    // server.
    link = "index.html#run=" + parameter;
    return true;
}

}  // namespace App
