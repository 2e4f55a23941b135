# Compiler settings shared by every target of the project.
add_library(velmora_options INTERFACE)
# A local that hides another local or a parameter. GCC can limit the check to that; clang has no
# such form (it rejects -Wshadow=local as unknown), so it gets the whole -Wshadow, which also
# reports a local hiding a field or a global.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(velmora_shadow_warning -Wshadow=local)
else()
  set(velmora_shadow_warning -Wshadow)
endif()
target_compile_options(velmora_options INTERFACE -Wall -Wextra -Wpedantic ${velmora_shadow_warning} -Wnon-virtual-dtor
                                                 -Wno-missing-field-initializers)
# GCC 12 reports false -Wrestrict errors inside libstdc++'s string concatenation at -O2/-O3
# (GCC bug 105651); the warning finds nothing real in our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(velmora_options INTERFACE -Wno-restrict)
endif()
if(VELMORA_WERROR)
  target_compile_options(velmora_options INTERFACE -Werror)
endif()
if(VELMORA_SANITIZE)
  target_compile_options(velmora_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(velmora_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(velmora_options INTERFACE
  VELMORA_VERSION="${PROJECT_VERSION}"
  $<$<CONFIG:Debug>:VELMORA_DEBUG_BUILD=1>)

# velmora_add_library(NAME DIR DEPS...): one static library made of every source under DIR.
function(velmora_add_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC velmora_options ${ARGN})
  else()
    # A folder with headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE velmora_options ${ARGN})
  endif()
endfunction()

# The checkout's assets folder, for the few sources that fall back to it (the program when run from
# the build tree, the test harness, the benchmarks). It is set on those sources alone, so that every
# other compile command is the same in any checkout and a compiler cache can share the results.
set(VELMORA_SOURCE_ASSETS_DEFINITION VELMORA_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
