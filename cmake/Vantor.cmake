# Links `target` to `libs`. The project's own libraries are shared: components register themselves
# from static initialisers, which a static archive would drop for a class that only templates
# name; a shared library runs them all when it loads, so executables keep every library they list.
function(vantor_link target scope)
  target_link_libraries(${target} ${scope} ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE -Wl,--no-as-needed)
  endif()
endfunction()

# One library target per source folder: every .cpp below the folder is part of it, so adding a
# file needs no CMake edit. EXCLUDE names subfolders that are targets of their own; STATIC makes an
# archive (for a library that registers no components and links static-only archives);
# LOADED_AT_RUN_TIME marks a library the executable opens itself (dlopen) instead of linking.
function(vantor_library name)
  cmake_parse_arguments(ARG "STATIC;LOADED_AT_RUN_TIME" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(NOT srcs)
    # A subsystem not built yet: an empty target so that its dependents still link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARG_DEPS)
      vantor_link(${name} INTERFACE ${ARG_DEPS})
    endif()
    return()
  endif()
  if(ARG_STATIC)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} SHARED ${srcs})
    # Every symbol a library uses comes from the libraries it links: a call into a library it does
    # not build on is a link error, not a lookup that only the executable's link order satisfies.
    # Not under the sanitizers: clang links their run-time into the executables only.
    if(NOT VANTOR_SANITIZE)
      target_link_options(${name} PRIVATE -Wl,-z,defs)
    endif()
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(NOT ARG_STATIC)
    # Nothing replaces the libraries' own functions at load time, so calls inside a library need not
    # go through its symbol table, and may be inlined.
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
    # The libraries an executable links are loaded with it, so their thread-local variables can sit
    # in the initial TLS block, read at a fixed offset instead of through __tls_get_addr. A library
    # opened later keeps the general model, which any load allows.
    if(NOT ARG_LOADED_AT_RUN_TIME)
      target_compile_options(${name} PRIVATE -ftls-model=initial-exec)
    endif()
  endif()
  if(ARG_DEPS)
    vantor_link(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    vantor_link(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# One test executable per tests/ folder, mirroring the library folders; every .cpp below it
# (EXCLUDE: subfolders with a test executable of their own).
function(vantor_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  vantor_link(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE VANTOR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                             VANTOR_ASSETS_DIR="${VANTOR_ASSETS_DIR}"
                             VANTOR_GENERATED_ASSETS_DIR="${VANTOR_GENERATED_ASSETS_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300)
  set_property(GLOBAL APPEND PROPERTY VANTOR_TEST_PROGRAMS ${name})
endfunction()
