# The browser build's libraries, in place of the desktop's pkg-config and find_package look-ups:
# SDL2, Bullet and SQLite as compiled by tools/install-web-deps (GB_WEB_PREFIX), the header-only
# libraries straight from the system's include folder. Each becomes the imported target the
# desktop build links, so the targets below need no second spelling.
if(NOT GB_WEB_PREFIX OR NOT EXISTS "${GB_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "GB_WEB_PREFIX must name the folder tools/install-web-deps prints (make web sets it)")
endif()

# The system's include folder cannot go on the path whole (its C library headers are not the
# browser's), so each header-only library gets a link of its own.
set(GB_WEB_HEADERS "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${GB_WEB_HEADERS}")
foreach(dir nlohmann glm fmt stb)
    if(NOT EXISTS "/usr/include/${dir}")
        message(FATAL_ERROR "/usr/include/${dir} is missing: run tools/install-deps")
    endif()
    file(CREATE_LINK "/usr/include/${dir}" "${GB_WEB_HEADERS}/${dir}" SYMBOLIC)
endforeach()

function(gb_web_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "INCLUDE;DEFINE" "LINK")
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    if(ARG_INCLUDE)
        target_include_directories(${name} INTERFACE ${ARG_INCLUDE})
    endif()
    if(ARG_LINK)
        target_link_libraries(${name} INTERFACE ${ARG_LINK})
    endif()
    if(ARG_DEFINE)
        target_compile_definitions(${name} INTERFACE ${ARG_DEFINE})
    endif()
endfunction()

set(lib "${GB_WEB_PREFIX}/lib")
gb_web_library(PkgConfig::BULLET INCLUDE "${GB_WEB_PREFIX}/include/bullet"
    LINK ${lib}/libBulletDynamics.a ${lib}/libBulletCollision.a ${lib}/libLinearMath.a)
gb_web_library(PkgConfig::SQLITE INCLUDE "${GB_WEB_PREFIX}/include" LINK ${lib}/libsqlite3.a)
gb_web_library(SDL2::SDL2 INCLUDE "${GB_WEB_PREFIX}/include/SDL2" LINK ${lib}/libSDL2.a)
gb_web_library(nlohmann_json::nlohmann_json INCLUDE "${GB_WEB_HEADERS}")
gb_web_library(glm::glm INCLUDE "${GB_WEB_HEADERS}")
gb_web_library(fmt::fmt INCLUDE "${GB_WEB_HEADERS}" DEFINE FMT_HEADER_ONLY=1)
# WebGL comes with the browser; fonts come in the page's data, not from fontconfig.
gb_web_library(OpenGL::GL)
gb_web_library(PkgConfig::FONTCONFIG)
set(GB_STB_INCLUDE_DIR "${GB_WEB_HEADERS}/stb")

# The old C++ library's gaps are filled in one header every source sees first. Tail calls are
# for the coroutines' hand-offs only (their calls are marked must-tail): the compiler's own tail
# calls lose a struct passed by value when the caller's frame is left, so it makes none.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/web/WebPlatform.hpp" -mtail-call -fno-optimize-sibling-calls)
add_compile_options(-Wno-unused-command-line-argument -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/web/include")
set(GB_CONTENT_DIR "/content")
# CMake knows no whole-archive spelling for emscripten; its linker takes the GNU one.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
