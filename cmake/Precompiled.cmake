# Precompiled headers for the sanitizer build (make test), where parsing the standard library and
# GoogleTest is about half of each file's compile time. Two headers are compiled once each and shared
# by every target: the standard library alone for our libraries and programs (the game folders include
# no other library's header, and the precompiled header must not slip one in), and the standard library
# with GoogleTest and glm for the tests. The release and browser builds compile without them, so a
# missing #include still shows there.

set(FW_PCH_STD <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
  <functional> <limits> <map> <memory> <optional> <string> <string_view> <unordered_map> <utility>
  <vector>)
set(FW_PCH_TESTS ${FW_PCH_STD} <filesystem> <fstream> <set> <gtest/gtest.h> <glm/glm.hpp>
  <glm/gtc/quaternion.hpp>)

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/fw_pch.cpp CONTENT "// The precompiled headers' owner.\n")

function(fw_pch_owner name)
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/fw_pch.cpp)
  target_link_libraries(${name} PRIVATE fw_warnings)
  foreach(header ${ARGN})
    target_precompile_headers(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${header}>)
  endforeach()
endfunction()

if(FW_SANITIZE)
  # SDL's compile flags define _REENTRANT (which glibc ignores when _GNU_SOURCE is on, as it always is
  # in C++); a header precompiled without it is refused where it is defined, so it is defined for all.
  add_compile_definitions(_REENTRANT)
  fw_pch_owner(fw_pch_std ${FW_PCH_STD})
  find_package(GTest)
  if(GTest_FOUND)
    fw_pch_owner(fw_pch_tests ${FW_PCH_TESTS})
    target_link_libraries(fw_pch_tests PRIVATE GTest::gtest)
  endif()
endif()

# kind: std (our libraries and programs) or tests. Nothing outside the sanitizer build.
function(fw_precompiled target kind)
  if(TARGET fw_pch_${kind})
    target_precompile_headers(${target} REUSE_FROM fw_pch_${kind})
  endif()
endfunction()
