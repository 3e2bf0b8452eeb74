// Aides des tests, en plus de celles qu'ils partagent avec les verifications.
#ifndef GRAPHE_TESTS_OUTILS_H
#define GRAPHE_TESTS_OUTILS_H

#include <istream>
#include <iterator>
#include <string>

#include "aides.h"

// Ce qui reste a lire dans in.
inline std::string Reste(std::istream& in) {
    in.clear();
    return std::string(std::istreambuf_iterator<char>(in), {});
}

#endif
