# Partie commune des cibles Linux croisees : le compilateur croise de Debian pour
# GRAPHE_TRIPLET, un programme lie statiquement, execute par GRAPHE_QEMU (qemu-user), si
# bien que ctest lance la meme suite.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${GRAPHE_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${GRAPHE_TRIPLET}-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GRAPHE_QEMU})
set(CMAKE_FIND_ROOT_PATH /usr/${GRAPHE_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/croise.cmake)
