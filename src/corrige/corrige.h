// Le corrige d'un graphe, que S ecrit sous un nom en .md ou en .tex : ses arcs, puis ce
// qui a ete calcule depuis son chargement (le dernier L, ses reponses et ses etapes ; D,
// ses matrices et les etapes de Floyd-Warshall), comme un cours le rend.
#ifndef GRAPHE_CORRIGE_H
#define GRAPHE_CORRIGE_H

#include <string>

#include "corrige/document.h"
#include "graphe/egalites.h"
#include "graphe/plus_courts_chemins.h"
#include "graphe/sommets.h"
#include "graphe/struct.h"

// Au-dela de ce nombre de sommets, les etapes de Floyd-Warshall sont les cases abaissees
// seules, sans leurs matrices.
constexpr int CORRIGE_MATRICES_D_ETAPES_MAX = 10;

struct Calculs_du_corrige {
    const Matrice* m;
    const Sommets* sommets;
    std::string fichier;  // le nom du fichier du graphe, tel que le dialogue le cite
    bool non_oriente;
    // Le dernier L depuis le chargement (depart -1 : aucun), vers arrivee (-1 : tous), ses
    // chemins, et les autres chemins vers l'arrivee ; rejeu, la memoire ou ses etapes sont
    // refaites.
    int depart = -1, arrivee = -1;
    const Chemins* chemins = nullptr;
    const Chemins_egaux* egaux = nullptr;
    Chemins* rejeu = nullptr;
    // D depuis le chargement (nul : non), et la memoire ou ses etapes sont refaites.
    const Toutes_les_paires* paires = nullptr;
    Toutes_les_paires* rejeu_des_paires = nullptr;
};

std::string Corrige(const Calculs_du_corrige& calculs, Langage langage);

#endif
