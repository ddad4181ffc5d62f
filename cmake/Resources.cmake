# quillon_resources(<target> <folder-or-file>...): embeds form resources (*.dfm texts) into <target>.
# A folder contributes every *.dfm file in it; relative paths are taken from the current source
# folder. The texts are turned into byte arrays at build time and registered with the resource
# registry (vcl/Resources.h) when the library or program loads, so <target> must link vcl.
set(QUILLON_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake)

function(quillon_resources target)
  set(files)
  foreach(arg IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH arg BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE path)
    if(IS_DIRECTORY ${path})
      file(GLOB found CONFIGURE_DEPENDS ${path}/*.dfm)
      list(SORT found)
      list(APPEND files ${found})
    elseif(EXISTS ${path})
      list(APPEND files ${path})
    else()
      message(FATAL_ERROR "quillon_resources(${target}): ${arg} does not exist")
    endif()
  endforeach()
  if(NOT files)
    message(FATAL_ERROR "quillon_resources(${target}): no form resources in ${ARGN}")
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  string(REPLACE ";" "|" joined "${files}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${out}" "-DFILES=${joined}" -P ${QUILLON_RESOURCES_SCRIPT}
    DEPENDS ${files} ${QUILLON_RESOURCES_SCRIPT}
    COMMENT "Embedding form resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
