#pragma once
// A run as a link: the page plays the input script carried in its `run` parameter after the
// address's "#" (`index.html#run=...`), gzip-compressed and base64url-encoded, so that a run can
// be sent to anyone with a browser. After the "#" the run never reaches the web server, whose
// limit on an address's length (8 KB for some) would refuse a long run before the page could
// say why. The score is never in the link: the replay computes it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace App {

// The page takes no longer `run` parameter.
constexpr std::size_t kLongestRunLinkParameter = 64 * 1024;
// Nor a script that unpacks to more (web/page.js, longestInputScript): a longer one is refused
// before it is read.
constexpr std::size_t kLongestRunLinkScript = 4 * 1024 * 1024;

// base64url (RFC 4648 section 5) without padding.
std::string Base64Url(const std::vector<std::uint8_t>& bytes);

// A gzip member holding `text`; false when compressing failed or when the member would be longer
// than `maxPacked` bytes (compressing stops there).
bool Gzip(const std::string& text, std::vector<std::uint8_t>& packed, std::size_t maxPacked);

// The link's path and fragment for the input script `scriptText` ("index.html#run=..."); false
// with `error` when the text is not an input script or the link would be too long.
bool RunLinkForScript(const std::string& scriptText, std::string& link, std::string& error);

}  // namespace App
