# Compiler settings and output directories that every target shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The build tree is laid out like an installation, so the executable finds its files the same way in both.
set(CMAKE_INSTALL_LIBDIR lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib/varnel)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib/varnel;$ORIGIN")

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

add_compile_options(
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough -Werror
    -Wno-missing-field-initializers -fno-exceptions -fno-rtti -fstack-protector-strong)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # GCC 12 reports these falsely inside libstdc++'s string and variant once they are inlined.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -fno-semantic-interposition)
endif()

if(VARNEL_SANITIZE)
    add_compile_options(-fsanitize=${VARNEL_SANITIZE} -fno-sanitize=vptr -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${VARNEL_SANITIZE} -fno-sanitize=vptr)
endif()

if(VARNEL_FUZZ)
    add_compile_options(-O1 -fsanitize=fuzzer-no-link)
endif()
