# The game for the web page, when the project is configured with Emscripten's toolchain
# (emcmake cmake; scripts/web/build.sh): the same sources as the desktop program, linked against
# the SDL libraries built for WebAssembly by scripts/web/build-libs.sh.
#   tinselwick.js (+ .wasm, .data): the page's program, data packed; the browser calls its
#                                    frames one at a time (emscripten_set_main_loop)
#   tinselwick-node.js (+ .wasm):   the same program under node, reading files from the disk,
#                                    for tests and figures without a browser
set(TW_WEB_LIBS "" CACHE PATH "prefix of the WebAssembly SDL libraries (include/, lib/)")
set(TW_WEB_RESOURCE "" CACHE PATH "the game's generated Resource folder")
set(TW_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "font packed with the page")
# VL Gothic cut to the characters of the Japanese texts (scripts/web/build.sh): packed where the
# desktop finds fonts-vlgothic, so that the page draws Japanese the same way. Empty: English only.
set(TW_WEB_JAPANESE_FONT "" CACHE FILEPATH "Japanese font packed with the page")
if(NOT EXISTS "${TW_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "TW_WEB_LIBS must name the built libraries (scripts/web/build-libs.sh)")
endif()

set(TW_WEB_DIR ${CMAKE_SOURCE_DIR}/web)

# The game's one list of sources, less what only the desktop has: the page makes its run links
# itself (the desktop's use zlib) and plays rendered tunes (no MIDI synthesiser).
set(TW_SOURCES ${TW_CORE_SOURCES} ${TW_APP_SOURCES})
list(REMOVE_ITEM TW_SOURCES ${TW_DESKTOP_ONLY_SOURCES})
add_library(tinselwick_web_objects OBJECT ${TW_SOURCES})
# The score table's JSON reader is the desktop's header-only one. Emscripten's headers must not
# meet the system's, so the include path names a folder holding nlohmann/ alone.
set(TW_JSON_HEADERS "/usr/include/nlohmann" CACHE PATH "the nlohmann-json headers (the folder holding json.hpp)")
if(NOT EXISTS "${TW_JSON_HEADERS}/json.hpp")
  message(FATAL_ERROR "TW_JSON_HEADERS must name the folder of nlohmann/json.hpp (Debian: nlohmann-json3-dev)")
endif()
set(TW_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${TW_JSON_INCLUDE})
file(CREATE_LINK ${TW_JSON_HEADERS} ${TW_JSON_INCLUDE}/nlohmann SYMBOLIC)
target_include_directories(tinselwick_web_objects PRIVATE ${CMAKE_SOURCE_DIR}
  ${TW_WEB_LIBS}/include/SDL2 ${TW_WEB_LIBS}/include ${TW_JSON_INCLUDE})
target_compile_options(tinselwick_web_objects PRIVATE ${TW_WARNINGS} -O2)
target_compile_definitions(tinselwick_web_objects PRIVATE TINSELWICK_VERSION="${PROJECT_VERSION}")

# By full path: -lSDL2_mixer and friends would be taken for emcc's downloading ports.
set(TW_WEB_ARCHIVES
  ${TW_WEB_LIBS}/lib/libSDL2_mixer.a ${TW_WEB_LIBS}/lib/libSDL2_ttf.a ${TW_WEB_LIBS}/lib/libfreetype.a
  ${TW_WEB_LIBS}/lib/libSDL2_image.a ${TW_WEB_LIBS}/lib/libSDL2.a ${TW_WEB_LIBS}/lib/libz.a)
set(TW_COMMON_LINK
  -O2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
  # SDL 2.26 calls these JavaScript helpers without asking for them (names with a "$": in a
  # file, so that neither CMake nor make nor the shell touch them).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${TW_WEB_DIR}/library-functions.json)

add_executable(tinselwick $<TARGET_OBJECTS:tinselwick_web_objects>)
target_link_libraries(tinselwick PRIVATE ${TW_WEB_ARCHIVES})
target_link_options(tinselwick PRIVATE ${TW_COMMON_LINK}
  -sENVIRONMENT=web -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[FS,ENV,callMain,addRunDependency,removeRunDependency]"
  "SHELL:--preload-file ${TW_WEB_RESOURCE}@/Resource"
  "SHELL:--preload-file ${TW_WEB_FONT}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
set(TW_WEB_LINK_INPUTS ${TW_WEB_ARCHIVES} ${TW_WEB_RESOURCE}.stamp)
if(TW_WEB_JAPANESE_FONT)
  target_link_options(tinselwick PRIVATE
    "SHELL:--preload-file ${TW_WEB_JAPANESE_FONT}@/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf")
  list(APPEND TW_WEB_LINK_INPUTS ${TW_WEB_JAPANESE_FONT})
endif()
set_target_properties(tinselwick PROPERTIES SUFFIX .js LINK_DEPENDS "${TW_WEB_LINK_INPUTS}")

add_executable(tinselwick-node $<TARGET_OBJECTS:tinselwick_web_objects>)
target_link_libraries(tinselwick-node PRIVATE ${TW_WEB_ARCHIVES})
# Compiled at once: the asynchronous way would try fetch(), which newer node has, on a file path.
target_link_options(tinselwick-node PRIVATE ${TW_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
  "SHELL:--pre-js ${TW_WEB_DIR}/node-pre.js")
set_target_properties(tinselwick-node PROPERTIES SUFFIX .js
  LINK_DEPENDS "${TW_WEB_ARCHIVES};${TW_WEB_DIR}/node-pre.js")
