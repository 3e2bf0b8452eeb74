// Chargement d'un graphe depuis un fichier texte : le nombre de sommets, des triplets
// depart arrivee valeur, puis -1.
#ifndef GRAPHE_CHARGEMENT_H
#define GRAPHE_CHARGEMENT_H

#include <cstddef>
#include <istream>
#include <string>

#include "balayage.h"
#include "struct.h"

struct Chargement {
    enum Etat { charge, introuvable, invalide };
    Etat etat;
    // Si invalide, pourquoi : ou est la faute ("ligne 3, entier attendu.") ou
    // "erreur de lecture du fichier." si une lecture a echoue.
    std::string raison;
};

// Lit le graphe de texte dans m, en place et sans l'effacer d'abord : diagonale des
// sommets a 0 puis triplets dans l'ordre. Tout ou rien : si le texte n'est pas un
// graphe valide ou ne peut etre lu jusqu'a son -1 final, m reste tel quel. Le texte peut etre
// lu au-dela du -1 final, mais rien n'y est examine. capacite : taille du tampon ;
// noyau : celui des lots (le resultat n'en depend pas).
Chargement Lire_graphe(std::istream& texte, Matrice& m, std::ptrdiff_t capacite = CAPACITE_TAMPON,
                       Noyau noyau = Noyau_par_defaut());

// Ouvre le fichier nom et le lit comme Lire_graphe. Un nom qui ne designe pas un
// fichier lisible (absent, dossier, octet nul) donne introuvable.
Chargement Charge_fichier(const std::string& nom, Matrice& m, Noyau noyau = Noyau_par_defaut());

#endif
