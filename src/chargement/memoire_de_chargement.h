// La memoire d'un chargement, que l'etat du dialogue garde d'un chargement a l'autre
// (chargement.cpp la construit et s'en sert).
#ifndef GRAPHE_MEMOIRE_DE_CHARGEMENT_H
#define GRAPHE_MEMOIRE_DE_CHARGEMENT_H

#include <cstddef>
#include <memory>

#include "graphe/arcs.h"
#include "graphe/sommets.h"
#include "graphe/struct.h"

// Octets du tampon de lecture du programme : lu d'un appel systeme, il tient dans le
// cache de second niveau.
constexpr std::ptrdiff_t CAPACITE_TAMPON = 131072;

// Memoire de travail des chargements, allouee une fois et reprise par chacun : le tampon
// de lecture (Capacite() octets, au moins 1, et la sentinelle ; rien n'y est ecrit
// d'avance), la copie du graphe en cours de lecture et, apres un chargement aux regles
// du fichier seul, les cases que ses triplets de poids -1 ont laissees sans arc et ses
// sommets tels que le fichier les ecrit.
class Memoire_de_chargement {
public:
    explicit Memoire_de_chargement(std::ptrdiff_t capacite = CAPACITE_TAMPON);

    std::ptrdiff_t Capacite() const { return capacite_; }
    char* Octets() { return octets_.get(); }
    Matrice& Copie() { return *copie_; }
    Cases_a_moins_un& Moins_un() { return *moins_un_; }
    Sommets& Sommets_lus() { return sommets_; }

private:
    std::ptrdiff_t capacite_;
    std::unique_ptr<char[]> octets_;
    std::unique_ptr<Matrice> copie_;
    std::unique_ptr<Cases_a_moins_un> moins_un_;
    Sommets sommets_;
};

#endif
