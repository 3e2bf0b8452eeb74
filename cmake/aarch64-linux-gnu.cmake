# Linux aarch64, sous qemu-aarch64.
set(GRAPHE_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GRAPHE_QEMU qemu-aarch64)
set(GRAPHE_OCTETS petit-boutiste)
include(${CMAKE_CURRENT_LIST_DIR}/linux-croise.cmake)
