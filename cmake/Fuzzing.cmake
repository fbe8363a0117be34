# The fuzz build: everything, App included, carries libFuzzer's coverage instrumentation and the
# address and undefined-behaviour sanitizers; any undefined behaviour ends the run. Only clang
# brings libFuzzer.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang: configure with CMAKE_CXX_COMPILER=clang++.")
endif()

# Without the indirect-call type check: clang 14 cannot compile coroutines with it ("Cannot represent
# a difference across sections").
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=all
                    -fno-omit-frame-pointer -O1 -g)
add_link_options(-fsanitize=address,undefined)
