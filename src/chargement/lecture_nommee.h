// La lecture d'un fichier aux sommets nommes (sous --complet) : le nombre de sommets, la
// liste facultative des sommets (des lignes de noms seuls, avant le premier triplet),
// des triplets depart arrivee poids dont les sommets sont des noms, puis -1.
#ifndef GRAPHE_LECTURE_NOMMEE_H
#define GRAPHE_LECTURE_NOMMEE_H

#include <string>

#include "chargement/tampon.h"
#include "graphe/arcs.h"
#include "graphe/sommets.h"
#include "graphe/struct.h"

enum class Lecture_des_noms {
    lue,        // un graphe aux sommets nommes, lu en entier
    numerotee,  // le fichier numerote ses sommets : un nom y est une faute comme une autre
    fautive,    // raison dit ce qui ne va pas
};

// Lit le texte de tampon, depuis son debut (apres la marque d'ordre des octets), dans
// graphe (vide au depart), marque dans moins_un (vide au depart) les cases qu'un triplet
// de poids -1 ecrit, et met dans sommets les noms, dans l'ordre ou le fichier les ecrit
// d'abord (celui de sa liste, s'il en a une). Une faute met sa raison, situee
// ("ligne 4, ..."), dans raison.
Lecture_des_noms Lis_les_noms(Tampon& tampon, Matrice& graphe, Cases_a_moins_un& moins_un, Sommets& sommets,
                              std::string& raison);

#endif
