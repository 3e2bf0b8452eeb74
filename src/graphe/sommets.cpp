#include "graphe/sommets.h"

#include <charconv>

bool Lettre_de_nom(std::uint32_t point) {
    if (point < 0x80) return (point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z');
    if (point >= 0xC0 && point <= 0x24F) return point != 0xD7 && point != 0xF7;
    // Grec, hors de son point d'interrogation et de son point en haut, qui ponctuent.
    if (point >= 0x370 && point <= 0x3FF) return point != 0x37E && point != 0x387;
    return point >= 0x400 && point <= 0x4FF;
}

bool Suite_de_nom(std::uint32_t point) {
    return Lettre_de_nom(point) || (point >= '0' && point <= '9') || point == '_' || point == '-' || point == '\'';
}

Textes_des_sommets::Textes_des_sommets(const Sommets& sommets) : sommets_(sommets) {
    for (int v = 0; v < NB_SOMMETS_MAX; ++v)
        longueurs_[v] = static_cast<unsigned char>(
            std::to_chars(numeros_[v], numeros_[v] + sizeof numeros_[v], v + sommets.premier).ptr - numeros_[v]);
}

int Textes_des_sommets::Colonnes(int v) const { return Colonnes_du_texte((*this)[v]); }

int Colonnes_du_texte(std::string_view texte) {
    // Chaque octet qui ne suit pas un autre dans une sequence UTF-8 commence un caractere
    // d'une colonne.
    int colonnes = 0;
    for (const char c : texte) colonnes += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return colonnes;
}

int Sommet_du_nom(const Sommets& sommets, std::string_view nom) {
    for (std::size_t v = 0; v < sommets.noms.size(); ++v)
        if (sommets.noms[v] == nom) return static_cast<int>(v);
    return -1;
}
