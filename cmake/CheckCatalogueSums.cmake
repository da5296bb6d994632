# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks a source catalogue folder against the SHA-256 sums its notes give.
#   cmake -DSOURCES=DIR [-DSTAMP=FILE] -P CheckCatalogueSums.cmake
# Fails naming every file that is missing or differs; on success touches STAMP. A folder
# without notes (a folder of one's own, given through ASTERVANE_CATALOG_SOURCES) is not
# checked.
include(${CMAKE_CURRENT_LIST_DIR}/CatalogueSumList.cmake)

set(notes "${SOURCES}/SOURCES.md")
if(NOT EXISTS "${notes}")
  message(STATUS "No ${notes}: the source catalogues in ${SOURCES} are not checked")
else()
  astervane_read_catalogue_sums("${notes}" paths sums)
  set(problems)
  foreach(path sum IN ZIP_LISTS paths sums)
    set(file "${SOURCES}/${path}")
    if(NOT EXISTS "${file}")
      string(APPEND problems "  ${file}: missing\n")
    else()
      file(SHA256 "${file}" actual)
      if(NOT actual STREQUAL sum)
        string(APPEND problems "  ${file}: SHA-256 ${actual}, the notes give ${sum}\n")
      endif()
    endif()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Source catalogue files differ from their notes (${notes}):\n${problems}"
                        "Restore them from the repository (git checkout -- data/catalogues), or "
                        "update the notes when a catalogue was deliberately replaced.")
  endif()
  list(LENGTH paths count)
  message(STATUS "${count} source catalogue files match their SHA-256 sums")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
