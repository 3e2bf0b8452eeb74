// Un texte lu par chaque noyau de ce processeur et chaque facon de lire : les tests du
// chargement, celui des allocations et la cible de fuzzing du chargement.
#ifndef GRAPHE_AIDES_LECTURES_H
#define GRAPHE_AIDES_LECTURES_H

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "aides.h"
#include "chargement/chargement.h"
#include "chargement/noyaux.h"

constexpr std::size_t TOUT = Source_texte::SANS_LIMITE;

// Une facon de lire : chacune place ailleurs les rechargements du tampon, donc les
// entiers qu'un lot laisse a la lecture un par un (tout tampon essaie d'abord un lot).
// Une source relisible (un fichier) ne fait compter les lignes qu'a une faute ; une
// autre (un tube), a chaque rechargement.
struct Lecteur {
    std::ptrdiff_t capacite = CAPACITE_TAMPON;  // octets du tampon
    std::size_t morceau = TOUT;                 // octets au plus par lecture de la source
    bool relisible = false;

    std::string Nom() const {
        std::string nom = "tampon de " + std::to_string(capacite) + " octets";
        if (morceau != TOUT) nom += ", lectures de " + std::to_string(morceau) + " octets";
        return nom + (relisible ? ", source relisible" : ", tube");
    }
};

// La memoire de chargement de cette capacite, reprise d'un chargement a l'autre comme
// dans le programme.
inline Memoire_de_chargement& Memoire(std::ptrdiff_t capacite = CAPACITE_TAMPON) {
    static std::map<std::ptrdiff_t, Memoire_de_chargement> memoires;
    return memoires.try_emplace(capacite, capacite).first->second;
}

// essai(noyau, lecteur, memoire) pour chaque noyau de ce processeur et chaque lecteur,
// relisible ou non, memoire etant Memoire(lecteur.capacite) ; essai rend ce qui est
// faux, ou "". Rend la premiere faute, nommee par son noyau et son lecteur, ou "".
template <class Essai>
std::string Pour_chaque_noyau_et_lecteur(const std::vector<Lecteur>& lecteurs, Essai&& essai) {
    for (const Noyau& noyau : Noyaux())
        for (Lecteur lecteur : lecteurs)
            for (const bool relisible : {false, true}) {
                lecteur.relisible = relisible;
                const std::string faute = essai(noyau, lecteur, Memoire(lecteur.capacite));
                if (!faute.empty()) return std::string("noyau ") + noyau.nom + ", " + lecteur.Nom() + " : " + faute;
            }
    return "";
}

// La source de texte que lit lecteur.
inline Source_texte Source_de(const std::string& texte, const Lecteur& lecteur,
                              std::size_t panne = Source_texte::SANS_LIMITE) {
    return Source_texte(texte, lecteur.morceau, panne, lecteur.relisible);
}

#endif
