# GoogleTest for the wasm build, from Debian's sources in /usr/src/googletest
# (package googletest): no exceptions (Debian's wasm libc++abi cannot throw),
# no threads, no death tests, no stream capture.
set(KERUMINA_GTEST_SOURCES /usr/src/googletest/googletest)
add_library(kerumina_wasm_gtest STATIC
  ${KERUMINA_GTEST_SOURCES}/src/gtest-all.cc
  ${KERUMINA_GTEST_SOURCES}/src/gtest_main.cc)
target_include_directories(kerumina_wasm_gtest SYSTEM PUBLIC ${KERUMINA_GTEST_SOURCES}/include)
target_include_directories(kerumina_wasm_gtest PRIVATE ${KERUMINA_GTEST_SOURCES})
target_compile_definitions(kerumina_wasm_gtest PUBLIC
  GTEST_HAS_EXCEPTIONS=0 GTEST_HAS_PTHREAD=0 GTEST_HAS_DEATH_TEST=0 GTEST_HAS_STREAM_REDIRECTION=0)
target_compile_options(kerumina_wasm_gtest PRIVATE -w)
add_library(GTest::gtest_main ALIAS kerumina_wasm_gtest)
add_library(GTest::gtest ALIAS kerumina_wasm_gtest)
