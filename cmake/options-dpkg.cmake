# Les options de compilation du paquet Debian, pour une construction hors du paquet (la
# voie paquet, que le banc compare) : celles de dpkg-buildflags, avec le durcissement
# que demande debian/rules, CPPFLAGS ajoutees aux options du C++ comme le fait debhelper.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../debian/rules" durcissement REGEX "^export DEB_BUILD_MAINT_OPTIONS")
string(REGEX REPLACE "^export DEB_BUILD_MAINT_OPTIONS *= *" "" durcissement "${durcissement}")
set(ENV{DEB_BUILD_MAINT_OPTIONS} "${durcissement}")
foreach(drapeaux CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND dpkg-buildflags --get ${drapeaux} OUTPUT_VARIABLE ${drapeaux}
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(CMAKE_CXX_FLAGS "${CPPFLAGS} ${CXXFLAGS}" CACHE STRING "Options du paquet Debian" FORCE)
set(CMAKE_EXE_LINKER_FLAGS "${LDFLAGS}" CACHE STRING "Options du paquet Debian" FORCE)
