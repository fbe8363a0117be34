# The checked build that tools/test.sh and CI run: everything of this project (App, the host, the
# tests and the fuzz targets) carries the address and undefined-behaviour sanitizers; Qt and the
# other libraries stay as they are. Any report fails the program that made it.
option(CORVADI_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(CORVADI_SANITIZE)
    # Without the indirect-call type check: clang 14 cannot compile coroutines with it ("Cannot
    # represent a difference across sections").
    add_compile_options(-fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # What the tests run with: leaks are findings too, except Qt's own (see the suppressions).
    set(CORVADI_SANITIZER_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/leaks.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
