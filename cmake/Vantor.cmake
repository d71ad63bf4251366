# Links `target` to `libs`. The project's own libraries are shared for the tests and tools:
# components register themselves from static initialisers, which a static archive would drop for a
# class that only templates name; a shared library runs them all when it loads, so executables keep
# every library they list. The game's executable takes the libraries' object files instead
# (`vantor_objects`), which keeps every registration too and needs no symbol lookups at start-up.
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
    vantor_compile_options(${name} ${ARG_STATIC} ${ARG_LOADED_AT_RUN_TIME})
  else()
    # The sources compile once, into `<name>_objects`; the shared library is made of those objects,
    # and the game's executable links them directly (`vantor_objects`).
    add_library(${name}_objects OBJECT ${srcs})
    set_target_properties(${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
    vantor_compile_options(${name}_objects ${ARG_STATIC} ${ARG_LOADED_AT_RUN_TIME})
    # What the objects build on: another library's objects (so that linking objects never pulls in a
    # shared copy of a library), or the outside library itself.
    foreach(dep ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
      target_link_libraries(${name}_objects PUBLIC $<IF:$<TARGET_EXISTS:${dep}_objects>,${dep}_objects,${dep}>)
    endforeach()
    add_library(${name} SHARED $<TARGET_OBJECTS:${name}_objects>)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    # Every symbol a library uses comes from the libraries it links: a call into a library it does
    # not build on is a link error, not a lookup that only the executable's link order satisfies.
    # Not under the sanitizers: clang links their run-time into the executables only.
    if(NOT VANTOR_SANITIZE)
      target_link_options(${name} PRIVATE -Wl,-z,defs)
    endif()
  endif()
  if(ARG_DEPS)
    vantor_link(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    vantor_link(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

function(vantor_compile_options target static loaded_at_run_time)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(NOT static)
    # Nothing replaces the libraries' own functions at load time, so calls inside a library need not
    # go through its symbol table, and may be inlined.
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    # The libraries an executable links are loaded with it, so their thread-local variables can sit
    # in the initial TLS block, read at a fixed offset instead of through __tls_get_addr. A library
    # opened later keeps the general model, which any load allows.
    if(NOT loaded_at_run_time)
      target_compile_options(${target} PRIVATE -ftls-model=initial-exec)
    endif()
  endif()
endfunction()

# Links the object files of the project's libraries `libs` (lowest first, the order in which their
# shared copies would load, so static initialisers run in the same order) into `target`; a library
# with no sources yet has none.
function(vantor_objects target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE $<$<TARGET_EXISTS:${lib}_objects>:${lib}_objects>)
  endforeach()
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
