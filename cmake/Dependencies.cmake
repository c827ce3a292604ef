if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# Finds the fonts wherever the system keeps them; without it the game looks in Debian's font folders.
pkg_check_modules(FONTCONFIG IMPORTED_TARGET fontconfig)

# Recast / Detour ship without a config file on Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(QV_LIB_${lib} ${lib} REQUIRED)
endforeach()
add_library(qv_recast INTERFACE)
target_include_directories(qv_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(qv_recast INTERFACE ${QV_LIB_DetourCrowd} ${QV_LIB_Detour} ${QV_LIB_Recast})
