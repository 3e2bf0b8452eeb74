// La boucle du menu principal : l'action de l'entree choisie (entrees.h) sur l'etat du
// dialogue (etat_du_programme.h).
#ifndef GRAPHE_PROGRAMME_H
#define GRAPHE_PROGRAMME_H

#include <iostream>

#include "dialogue/etat_du_programme.h"

// Tourne la boucle du menu jusqu'a la fin de l'entree (ou Q, avec --complet) et rend 0,
// ou rend 1 des que la sortie est en echec (fermee, pleine) : rien n'est plus lu alors.
int Boucle_principale(Programme& p, std::istream& in = std::cin, std::ostream& out = std::cout);

#endif
