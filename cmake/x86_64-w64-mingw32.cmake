# Windows x86-64 par mingw-w64 de Debian (variante a fils POSIX, dont GoogleTest a
# besoin), lie statiquement, execute par wine : ctest lance la meme suite.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# wine avec son prefixe, et les menus et types de fichiers qu'il declare au bureau, dans
# le dossier de construction (rien dans $HOME) ; sans ses messages de mise au point ni
# l'offre d'installer Mono et Gecko ; dans une locale UTF-8 : les noms de fichier
# accentues passent a l'hote par elle.
set(GRAPHE_WINE_ENVIRONNEMENT WINEPREFIX=${CMAKE_BINARY_DIR}/wine XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/wine-xdg
    XDG_DATA_HOME=${CMAKE_BINARY_DIR}/wine-xdg LANG=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
set(CMAKE_CROSSCOMPILING_EMULATOR env ${GRAPHE_WINE_ENVIRONNEMENT} wine)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/croise.cmake)
