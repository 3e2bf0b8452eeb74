// Les sommets tels que le fichier les ecrit : numerotes a partir de 0 (le dialogue
// d'origine), a partir de 1 (la numerotation des manuels), ou nommes (A, B... ; Paris,
// Orleans...). Le graphe les tient toujours de 0 a n - 1 ; chaque question et chaque
// reponse passent par ici.
#ifndef GRAPHE_SOMMETS_H
#define GRAPHE_SOMMETS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphe/struct.h"

// Au plus ce nombre d'octets par nom : une colonne de tableau reste lisible.
constexpr std::size_t NOM_DE_SOMMET_MAX = 40;

struct Sommets {
    std::int32_t premier = 0;       // numerotes : le numero du sommet 0 (0 ou 1)
    std::vector<std::string> noms;  // nommes : le nom de chaque sommet ; vide : numerotes
    bool Nommes() const { return !noms.empty(); }
};

// Un nom commence par une lettre et se poursuit par des lettres, des chiffres, _, - ou '.
// Les lettres : celles de l'ASCII, les lettres latines accentuees (U+00C0 a U+024F, hors
// des signes de multiplication et de division), grecques (U+0370 a U+03FF) et cyrilliques
// (U+0400 a U+04FF) ; chacune prend une colonne a l'ecran.
bool Lettre_de_nom(std::uint32_t point);
bool Suite_de_nom(std::uint32_t point);

// Le texte de chaque sommet, tel que le fichier l'ecrit : son nom, ou son numero (ecrit
// ici une fois, sans rien allouer). Vit moins longtemps que sommets.
class Textes_des_sommets {
public:
    explicit Textes_des_sommets(const Sommets& sommets);
    std::string_view operator[](int v) const {
        if (sommets_.Nommes()) return sommets_.noms[static_cast<std::size_t>(v)];
        return std::string_view(numeros_[v], static_cast<std::size_t>(longueurs_[v]));
    }
    // Les colonnes que le texte du sommet v prend a l'ecran.
    int Colonnes(int v) const;

private:
    const Sommets& sommets_;
    char numeros_[NB_SOMMETS_MAX][4];
    unsigned char longueurs_[NB_SOMMETS_MAX];
};

// Le sommet que nom designe parmi les n, -1 s'il n'y en a pas.
int Sommet_du_nom(const Sommets& sommets, std::string_view nom);

// Les colonnes qu'un texte d'ASCII et de lettres de nom prend a l'ecran.
int Colonnes_du_texte(std::string_view texte);

#endif
