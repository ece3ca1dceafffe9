# Shared helpers for the subsystem folders.

# kelva_test(NAME SOURCES src... LIBS lib... [QT])
# One GoogleTest binary; QT gives it a main that owns a QApplication, which
# every test that measures, draws or prints text needs (the GDI layer makes none),
# and the window tests' support library (platform/testing).
function(kelva_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE ${T_LIBS} kelva_qt_test_main kelva_qt_testing GTest::gtest Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE KELVA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
endfunction()

# kelva_benchmark(NAME SOURCES src... LIBS lib...)
# Benchmarks build with the normal build but never run from ctest.
function(kelva_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# kelva_fuzzer(NAME SOURCES src... LIBS lib...)
# libFuzzer targets: only with -DKELVA_FUZZ=ON and clang (scripts/fuzz.sh).
function(kelva_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT KELVA_FUZZ)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
endfunction()

# kelva_version(TARGET NAME "..." DESCRIPTION "..." VERSION x.y.z)
# Generates <target>_version.h holding the target's own version record.
function(kelva_version target)
  cmake_parse_arguments(V "" "NAME;DESCRIPTION;VERSION" "" ${ARGN})
  string(REPLACE "." ";" parts ${V_VERSION})
  list(GET parts 0 KV_MAJOR)
  list(GET parts 1 KV_MINOR)
  list(GET parts 2 KV_REVISION)
  set(KV_NAME ${V_NAME})
  set(KV_DESCRIPTION ${V_DESCRIPTION})
  set(KV_IDENT ${target})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/${target}_version.h)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${out} @ONLY)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()

# kelva_glob_library(NAME DIR dir [QT] LIBS lib...)
# A static library of every .cpp in DIR (folders shared by several people
# glob, so adding a file needs no edit here). QT links the Qt modules.
function(kelva_glob_library name)
  cmake_parse_arguments(G "QT" "DIR" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${G_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${G_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_link_libraries(${name} PUBLIC ${G_LIBS})
  if(G_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport)
  endif()
endfunction()

# kelva_glob_test(NAME DIR dir [QT] LIBS lib...): one test binary of every test_*.cpp in DIR.
function(kelva_glob_test name)
  cmake_parse_arguments(G "QT" "DIR" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${G_DIR}/test_*.cpp)
  if(NOT sources)
    return()
  endif()
  if(G_QT)
    kelva_test(${name} QT SOURCES ${sources} LIBS ${G_LIBS})
  else()
    kelva_test(${name} SOURCES ${sources} LIBS ${G_LIBS})
  endif()
endfunction()
