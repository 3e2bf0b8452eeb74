// Chargement d'un graphe depuis un fichier texte : le nombre de sommets, des triplets
// depart arrivee valeur, puis -1.
#ifndef GRAPHE_CHARGEMENT_H
#define GRAPHE_CHARGEMENT_H

#include <istream>
#include <string>

#include "struct.h"

struct Chargement {
    enum Etat { charge, introuvable, invalide };
    Etat etat;
    std::string raison;  // si invalide : ou est la faute, par exemple "ligne 3, entier attendu."
};

// Lit le graphe de texte dans m, en place et sans l'effacer d'abord : diagonale des
// sommets a 0 puis triplets dans l'ordre. Tout ou rien : si le texte n'est pas un
// graphe valide, m reste tel quel. Rien n'est lu apres le -1 final.
Chargement Lire_graphe(std::istream& texte, Matrice& m);

// Ouvre le fichier nom et le lit comme Lire_graphe. Un nom qui ne designe pas un
// fichier lisible (absent, dossier, octet nul) donne introuvable.
Chargement Charge_fichier(const std::string& nom, Matrice& m);

#endif
