# lld links the app library and the test programs several times faster than the default linker.
find_program(CORVADI_LLD ld.lld)
if(CORVADI_LLD)
    add_link_options(-fuse-ld=lld)
endif()
