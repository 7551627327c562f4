# The system libraries of packages.txt, as targets.

find_package(Threads REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)

find_package(PkgConfig REQUIRED)
foreach(module sdl2 SDL2_mixer glesv2 freetype2 stb bullet libcurl openssl libpcre2-8 libzip cpp-httplib sqlite3 x11)
    pkg_check_modules(${module} REQUIRED QUIET IMPORTED_TARGET ${module})
endforeach()

# Vectors start as zero, quaternions and matrices as the identity.
target_compile_definitions(glm::glm INTERFACE GLM_FORCE_CTOR_INIT)

find_file(QUELLRUN_FONT NotoSansCJK-Bold.ttc REQUIRED
    PATHS /usr/share/fonts PATH_SUFFIXES opentype/noto noto-cjk google-noto-sans-cjk-fonts)
