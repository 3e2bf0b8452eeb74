// Aides des tests, en plus de celles qu'ils partagent avec les verifications.
#ifndef GRAPHE_TESTS_OUTILS_H
#define GRAPHE_TESTS_OUTILS_H

#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <string>

#include "aides.h"

// Ce qui reste a lire dans in.
inline std::string Reste(std::istream& in) {
    in.clear();
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Tout le contenu du fichier chemin (UTF-8), "" s'il ne s'ouvre pas.
inline std::string Contenu_du_fichier(const std::string& chemin) {
    std::ifstream fichier(std::filesystem::u8path(chemin), std::ios::binary);
    return Reste(fichier);
}

#endif
