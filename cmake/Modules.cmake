# Helpers that keep each folder's CMakeLists.txt a few lines long.

# zorp_library(name DEPS ...): a static library of every .cpp in the folder
# except the program file(s) named zorp*.cpp.
function(zorp_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/zorp[a-z]*\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# zorp_programs builds the executables alone (scripts/run).
add_custom_target(zorp_programs)

# The programs are linked statically where the toolchain can (the C library
# included): a program then starts without the dynamic loader finding,
# mapping and relocating shared libraries, which shortens every start and
# hand-off (bench/program_start measures the static form beside a shared
# twin). Where a wholly static link is not possible, the standard C++ library
# alone is linked in.
option(ZORP_STATIC_PROGRAMS "Link each program statically" ON)
set(ZORP_PROGRAM_LINK_OPTIONS "")
if(ZORP_STATIC_PROGRAMS)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-static" ZORP_CAN_LINK_STATICALLY)
  check_linker_flag(CXX "-static-libstdc++;-static-libgcc" ZORP_CAN_LINK_LIBSTDCXX_STATICALLY)
  if(ZORP_CAN_LINK_STATICALLY)
    set(ZORP_PROGRAM_LINK_OPTIONS -static)
  elseif(ZORP_CAN_LINK_LIBSTDCXX_STATICALLY)
    set(ZORP_PROGRAM_LINK_OPTIONS -static-libstdc++ -static-libgcc)
  endif()
endif()

# zorp_link_as_program(target): links an executable as the suite's programs are.
function(zorp_link_as_program target)
  if(ZORP_PROGRAM_LINK_OPTIONS)
    target_link_options(${target} PRIVATE ${ZORP_PROGRAM_LINK_OPTIONS})
  endif()
endfunction()

# zorp_program(NAME source LIBS ...): one executable in build/bin.
function(zorp_program name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    zorp_link_as_program(${name})
    add_dependencies(zorp_programs ${name})
  endif()
endfunction()

# zorp_tests(name LIBS ...): one gtest executable of every .cpp in the folder.
function(zorp_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} zorp_test_support GTest::gtest_main)
    # bin/ holds the suite's programs only.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30
      PROPERTIES ENVIRONMENT "ZORP_BIN=${CMAKE_BINARY_DIR}/bin")
  endif()
endfunction()
