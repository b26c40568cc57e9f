# Headers are included by their folder path ("engine/relation.h"), but no
# target sees the whole source tree. Each folder's headers are offered through
# a view: a folder of the build tree holding links to them under that same
# path. A target sees the views of what it links and nothing else, so an
# include of a folder it does not depend on, or of a header another library
# keeps to itself, fails to build.

# albumry_headers(NAME DIR [HEADERS header...])
# An interface target NAME whose include directory is a view of DIR's headers:
# the ones named, or all of the folder's own *.h (not its subfolders').
function(albumry_headers name dir)
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  if(ARG_HEADERS)
    set(headers ${ARG_HEADERS})
  else()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${dir}
      ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  endif()
  set(view ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view}/${dir})
  foreach(header IN LISTS headers)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${header})
      message(FATAL_ERROR "${name}: ${dir}/${header} does not exist")
    endif()
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir}/${header} ${view}/${dir}/${header} SYMBOLIC)
  endforeach()
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${view})
endfunction()

# albumry_library(NAME DIR [EXCLUDE file...] [DEPS target...] [PUBLIC_HEADERS header...])
# One static library per folder, built from the folder's own *.cpp files (not
# its subfolders). Its sources see every header of the folder; what links it
# sees the PUBLIC_HEADERS only, or all of them when none are named (then
# NAME_internals offers the rest, for tests). A folder without sources yet
# gives an interface library, so that the layers link the same way while they
# are being written.
function(albumry_library name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS;PUBLIC_HEADERS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${dir}/${excluded})
  endforeach()
  if(ARG_PUBLIC_HEADERS)
    albumry_headers(${name}_internals ${dir})
    albumry_headers(${name}_headers ${dir} HEADERS ${ARG_PUBLIC_HEADERS})
  else()
    albumry_headers(${name}_headers ${dir})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${name}_headers ${ARG_DEPS})
    if(ARG_PUBLIC_HEADERS)
      target_link_libraries(${name} PRIVATE ${name}_internals)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${name}_headers ${ARG_DEPS})
  endif()
endfunction()
