// La ligne de commande : sans argument, le dialogue ; --complet [--non-oriente] [FICHIER],
// le dialogue ou chaque entree agit (les triplets lus comme des aretes avec
// --non-oriente) ; --help et --version, a la maniere des programmes GNU ; tout autre
// argument est refuse.
#ifndef GRAPHE_ARGUMENTS_H
#define GRAPHE_ARGUMENTS_H

#include <ostream>

// Les arguments apres le nom du programme. Rend -1 quand le dialogue commence : sans
// argument, ou avec --complet (complet est alors vrai) et au plus un fichier a charger
// avant le premier menu (fichier, sinon nullptr ; apres "--", tout argument en est un).
// Sinon ecrit l'aide ou la version sur out, ou une ligne d'erreur sur err, et rend le
// statut de sortie : 0, 1 si out n'a pas pu etre ecrit, 2 pour un argument inconnu (un
// fichier sans --complet en est un), un deuxieme fichier ou --non-oriente sans --complet.
int Traite_arguments(int nombre, const char* const arguments[], std::ostream& out, std::ostream& err, bool& complet,
                     const char*& fichier, bool& non_oriente);

#endif
