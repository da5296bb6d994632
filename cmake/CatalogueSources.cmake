# SPDX-License-Identifier: GPL-3.0-or-later
#
# Where the build reads the published source catalogues. Every build step that reads them
# goes through this file, so the rule lives in one place:
#
#   ASTERVANE_CATALOG_SOURCES
#       The source folder: the environment variable ASTERVANE_CATALOG_SOURCES when it is set
#       at configure time, else -DASTERVANE_CATALOG_SOURCES=DIR, else data/catalogues in the
#       repository (the catalogues ship with it).
#
#   astervane_catalog_source(<variable> <relative path>)
#       Sets <variable> to the source file <relative path> in that folder, or to the same
#       name with ".gz" added when the folder holds it compressed (the repository ships
#       everything compressed; a folder of plain files works too). Stops the configuration
#       with the folder named when neither exists.
#
#   catalog_sources_checked (target)
#       Checks, whenever a source changes, that every file the folder's notes (SOURCES.md)
#       give a SHA-256 sum for has that sum (CheckCatalogueSums.cmake). Build steps that
#       read the sources depend on it, so a damaged or changed file stops the build with
#       its name instead of turning into wrong tables.

set(ASTERVANE_REPOSITORY_CATALOGUES "${PROJECT_SOURCE_DIR}/data/catalogues")
set(ASTERVANE_CATALOG_SOURCES "" CACHE PATH
    "Source catalogue folder (empty: data/catalogues in the repository)")
# Build folders configured before the catalogues moved into the repository remember the old
# default beside it; treat that as no choice at all.
get_filename_component(_old_default "${PROJECT_SOURCE_DIR}/../shared/catalogues" ABSOLUTE)
if(ASTERVANE_CATALOG_SOURCES STREQUAL _old_default)
  set_property(CACHE ASTERVANE_CATALOG_SOURCES PROPERTY VALUE "")
endif()
if(DEFINED ENV{ASTERVANE_CATALOG_SOURCES} AND NOT "$ENV{ASTERVANE_CATALOG_SOURCES}" STREQUAL "")
  get_filename_component(ASTERVANE_CATALOG_SOURCES "$ENV{ASTERVANE_CATALOG_SOURCES}" ABSOLUTE)
elseif(ASTERVANE_CATALOG_SOURCES STREQUAL "")
  set(ASTERVANE_CATALOG_SOURCES "${ASTERVANE_REPOSITORY_CATALOGUES}")
else()
  get_filename_component(ASTERVANE_CATALOG_SOURCES "${ASTERVANE_CATALOG_SOURCES}" ABSOLUTE)
endif()
message(STATUS "Source catalogues: ${ASTERVANE_CATALOG_SOURCES}")

function(astervane_catalog_source variable relative)
  set(plain "${ASTERVANE_CATALOG_SOURCES}/${relative}")
  if(EXISTS "${plain}")
    set(${variable} "${plain}" PARENT_SCOPE)
  elseif(EXISTS "${plain}.gz")
    set(${variable} "${plain}.gz" PARENT_SCOPE)
  else()
    message(FATAL_ERROR "Source catalogue file missing: ${plain} (or ${relative}.gz).\n"
                        "The catalogues ship in data/catalogues; ASTERVANE_CATALOG_SOURCES "
                        "(environment or -D) points the build at another folder.")
  endif()
endfunction()

# The files the notes list, so the check reruns when any of them changes.
set(_notes "${ASTERVANE_CATALOG_SOURCES}/SOURCES.md")
set(_checked_files)
if(EXISTS "${_notes}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_notes}")
  include(${CMAKE_CURRENT_LIST_DIR}/CatalogueSumList.cmake)
  astervane_read_catalogue_sums("${_notes}" _paths _sums)
  foreach(path IN LISTS _paths)
    if(EXISTS "${ASTERVANE_CATALOG_SOURCES}/${path}")
      list(APPEND _checked_files "${ASTERVANE_CATALOG_SOURCES}/${path}")
    endif()
  endforeach()
endif()
set(_stamp "${CMAKE_BINARY_DIR}/catalog_sources.checked")
add_custom_command(
  OUTPUT "${_stamp}"
  COMMAND ${CMAKE_COMMAND} "-DSOURCES=${ASTERVANE_CATALOG_SOURCES}" "-DSTAMP=${_stamp}"
          -P "${CMAKE_CURRENT_LIST_DIR}/CheckCatalogueSums.cmake"
  DEPENDS ${_checked_files} "${CMAKE_CURRENT_LIST_DIR}/CheckCatalogueSums.cmake"
          "${CMAKE_CURRENT_LIST_DIR}/CatalogueSumList.cmake"
  COMMENT "Checking the source catalogues against their SHA-256 sums"
  VERBATIM)
add_custom_target(catalog_sources_checked DEPENDS "${_stamp}")
