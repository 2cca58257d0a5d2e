# Every third-party library Highground uses, all from Debian packages (see README).
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(glm CONFIG REQUIRED)
# Debian's BulletConfig.cmake is broken; pkg-config works.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(OpenAL REQUIRED)
find_package(Freetype REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Recast/Detour ship no CMake or pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(recastnav INTERFACE)
target_include_directories(recastnav INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recastnav INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

if(HIGHGROUND_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HIGHGROUND_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
