# Linux s390x, gros-boutiste, sous qemu-s390x.
set(GRAPHE_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(GRAPHE_QEMU qemu-s390x)
set(GRAPHE_OCTETS gros-boutiste)
include(${CMAKE_CURRENT_LIST_DIR}/linux-croise.cmake)
