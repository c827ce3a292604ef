# The browser build (Emscripten): the libraries come from one prefix that scripts/web/libs.sh builds
# for WebAssembly (QV_WEB_PREFIX), under the same target names as the desktop build's packages, and
# from Emscripten itself (OpenGL ES 3 as WebGL2, OpenAL over Web Audio).
set(QV_WEB_PREFIX "" CACHE PATH "Prefix with the WebAssembly libraries (scripts/web/libs.sh)")
if(NOT EXISTS "${QV_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QV_WEB_PREFIX must name the prefix of scripts/web/libs.sh; build with scripts/build-web.sh")
endif()
set(QV_WEB_INCLUDE ${QV_WEB_PREFIX}/include)
set(QV_WEB_LIB ${QV_WEB_PREFIX}/lib)

# Fills in what libc++ 13 still lacks of C++20 (coroutines, bit_cast, floating charconv).
add_compile_options(-isystem ${PROJECT_SOURCE_DIR}/cmake/web/compat)
# The routines' awaiters hand control straight to the next coroutine, which needs real tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Errors in tables and saves are thrown and caught, as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sFETCH=1)
# Emscripten's linker runs node tools that need Debian's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# Component types register themselves from static initialisers: programs take their libraries whole.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
# Build tools and tests run under node (this node needs its fetch off to load local .wasm files).
find_program(QV_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QV_NODE};--no-experimental-fetch)

function(qv_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(includes)
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes ${QV_WEB_INCLUDE}/${dir})
  endforeach()
  set(libs)
  foreach(lib ${ARG_LIBS})
    list(APPEND libs ${QV_WEB_LIB}/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${libs};${ARG_OPTIONS}")
  # Their headers are not ours: no warnings from them.
  set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}")
endfunction()

qv_web_library(Threads::Threads)
qv_web_library(nlohmann_json::nlohmann_json INCLUDES .)
qv_web_library(glm::glm INCLUDES .)
qv_web_library(CLI11::CLI11 INCLUDES .)
qv_web_library(PkgConfig::STB INCLUDES stb)
qv_web_library(PkgConfig::SDL2 INCLUDES SDL2 LIBS SDL2)
qv_web_library(PkgConfig::FREETYPE INCLUDES freetype2 LIBS freetype)
qv_web_library(PkgConfig::BULLET INCLUDES bullet LIBS BulletCollision LinearMath)
qv_web_library(qv_recast INCLUDES recastnavigation LIBS DetourCrowd Detour Recast)
qv_web_library(PkgConfig::EPOXY OPTIONS -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
qv_web_library(PkgConfig::OPENAL OPTIONS -lopenal)

# GoogleTest (GTest::gtest, GTest::gmock, ...), built for WebAssembly from the sources Debian ships with
# libgtest-dev.
if(QV_BUILD_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
