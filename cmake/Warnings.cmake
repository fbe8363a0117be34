# Project code compiles without warnings; CI treats any warning as an error.
option(CORVADI_WARNINGS_AS_ERRORS "Fail the build on compiler warnings" ON)

function(corvadi_target_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
    if(CORVADI_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
