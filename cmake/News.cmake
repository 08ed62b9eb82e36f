# The release notes (NEWS, in the YAML form `appstreamcli news-to-metainfo` reads) and the
# Debian changelog (debian/changelog) must name the project's version first.
#   tw_news_latest_version(FILE OUT)       the "Version:" of NEWS's first release
#   tw_changelog_latest_version(FILE OUT)  the version in debian/changelog's first line
function(tw_news_latest_version news_file out)
  file(STRINGS ${news_file} lines REGEX "^Version: " ENCODING UTF-8)
  list(GET lines 0 first)
  string(REGEX REPLACE "^Version: *([^ ]+).*$" "\\1" version "${first}")
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

function(tw_changelog_latest_version changelog out)
  file(STRINGS ${changelog} lines LIMIT_COUNT 1 ENCODING UTF-8)
  string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\).*$" "\\1" version "${lines}")
  set(${out} "${version}" PARENT_SCOPE)
endfunction()
