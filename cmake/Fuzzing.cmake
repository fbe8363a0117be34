# The fuzz targets need clang (it brings libFuzzer) and the sanitized build: App then carries
# libFuzzer's coverage instrumentation as well, and the targets link libFuzzer's driver. The tests
# link the same App; without libFuzzer the coverage hooks are the sanitizer runtime's no-ops.
option(CORVADI_FUZZ "Also build the fuzz targets (clang and CORVADI_SANITIZE)" OFF)

if(CORVADI_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CORVADI_SANITIZE)
        message(FATAL_ERROR "The fuzz targets need clang and -DCORVADI_SANITIZE=ON.")
    endif()
endif()
