# The hardening that Debian builds its packages with (dpkg-buildflags): a stack protector,
# checked libc calls where the compiler optimises, and a read-only offset table bound at start.
# The sanitizer build goes without: AddressSanitizer replaces the same checks with its own.
if(NOT OSTRIVEL_SANITIZE)
    add_compile_options(-fstack-protector-strong)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
