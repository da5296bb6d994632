# SPDX-License-Identifier: GPL-3.0-or-later
#
# The SHA-256 sums a catalogue folder's notes (SOURCES.md) give: every line of the form
# "<64 hex digits> <relative path>" (one or two spaces, as sha256sum prints them). Lines
# with anything after the path, such as "(uncompressed …)", are remarks, not files.
function(astervane_read_catalogue_sums notes paths_variable sums_variable)
  file(STRINGS "${notes}" lines REGEX "^[0-9a-f]+ +[^ (][^ ]*$")
  set(paths)
  set(sums)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]+) +([^ ]+)$")
      string(LENGTH "${CMAKE_MATCH_1}" length)
      if(length EQUAL 64)
        list(APPEND sums "${CMAKE_MATCH_1}")
        list(APPEND paths "${CMAKE_MATCH_2}")
      endif()
    endif()
  endforeach()
  set(${paths_variable} "${paths}" PARENT_SCOPE)
  set(${sums_variable} "${sums}" PARENT_SCOPE)
endfunction()
