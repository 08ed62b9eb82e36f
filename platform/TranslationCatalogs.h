#pragma once
// The compiled catalogs (po/*.po through msgfmt), built into the program: cmake/Translations.cmake
// writes their bytes into a generated source file.
#include <cstddef>
#include <cstdint>

namespace Platform {

extern const std::uint8_t kJapaneseCatalog[];
extern const std::size_t kJapaneseCatalogSize;

}  // namespace Platform
