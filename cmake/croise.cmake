# Partie commune de toute cible croisee : bibliotheques et en-tetes pris dans
# CMAKE_FIND_ROOT_PATH seulement, GoogleTest construit depuis ses sources (paquet
# googletest) pour la cible.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(GRAPHE_GTEST_SOURCES /usr/src/googletest CACHE PATH "")
