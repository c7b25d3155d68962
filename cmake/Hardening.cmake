# Debian's hardening flags, as dpkg-buildflags gives them with every
# hardening feature on (stack protector, fortified functions, format
# checks, read-only relocations, immediate binding), plus control-flow
# protection, which this dpkg does not yet add. Optimisation and debug
# information stay the build type's; the prefix map would name the build
# machine's folders. Where dpkg-buildflags is missing, the same flags are
# given directly.

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
set(hardening_flags "")
set(hardening_link_flags "")
if(DPKG_BUILDFLAGS)
    foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^-(O.?|g.*|f(file|debug|macro)-prefix-map=.*)$")
        if(kind STREQUAL LDFLAGS)
            list(APPEND hardening_link_flags ${flags})
        else()
            list(APPEND hardening_flags ${flags})
        endif()
    endforeach()
else()
    set(hardening_flags -Wdate-time -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
    set(hardening_link_flags -Wl,-z,relro -Wl,-z,now)
endif()
list(APPEND hardening_flags -fcf-protection)
list(REMOVE_DUPLICATES hardening_flags)
add_compile_options(${hardening_flags})
add_link_options(${hardening_link_flags})
message(STATUS "Hardening: ${hardening_flags} ${hardening_link_flags}")
