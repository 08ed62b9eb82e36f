# Debian's machine-readable copyright file: which files are under which licence, with the full
# texts (CC-BY-4.0 is not among Debian's common licences, so both are spelt out).
function(tw_debian_licence_paragraph name file out)
  file(READ ${file} text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  string(REGEX REPLACE "\n +\n" "\n .\n" text "${text}")
  string(REGEX REPLACE "\n +\n" "\n .\n" text "${text}")  # runs of blank lines
  string(REGEX REPLACE "\n +$" "\n ." text "${text}")
  set(${out} "License: ${name}\n ${text}\n" PARENT_SCOPE)
endfunction()

function(tw_write_debian_copyright output)
  tw_debian_licence_paragraph(MIT ${CMAKE_SOURCE_DIR}/LICENSES/MIT.txt mit)
  tw_debian_licence_paragraph(CC-BY-4.0 ${CMAKE_SOURCE_DIR}/LICENSES/CC-BY-4.0.txt ccby)
  file(WRITE ${output}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tinselwick
Upstream-Contact: ${TINSELWICK_MAINTAINER}
Source: ${TINSELWICK_HOMEPAGE_URL}

Files: *
Copyright: The Tinselwick developers
License: MIT

Files: content/* docs/* packaging/*.desktop packaging/*.metainfo.xml.in
Copyright: The Tinselwick developers
License: CC-BY-4.0
Comment: The game's pictures, sounds, music and level, and everything the tools make from
 them: the data under Resource/, the icons and the screenshots.

${mit}
${ccby}")
endfunction()
