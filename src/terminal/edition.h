// L'edition des lignes tapees a un terminal Linux (edition_linux.cpp), par l'editeur
// d'octets d'editeur.h.
#ifndef GRAPHE_EDITION_H
#define GRAPHE_EDITION_H

#include <istream>
#include <ostream>

// L'edition construite, pour les tests de la plateforme.
extern const char* const EDITION;

// Si l'entree et la sortie standard sont un meme genre de terminal, l'une lisible et
// bloquante, l'autre ecrivable, et si TERM n'est pas "dumb" : le terminal passe, pour
// toute l'execution, sans echo ni mode canonique (les signaux du clavier restent au
// noyau), et chaque ligne que in lit vient de l'editeur, suivie de \n ; Ctrl-D sur une
// ligne vide en est la fin ; out, qui ecrit sur ce terminal, y passe tel quel, sa
// derniere ligne retenue pour redessiner la question apres une reprise. Sinon, rien ne
// change.
void Edite_les_lignes(std::istream& in, std::ostream& out);

// Vrai si l'editeur a fini sur un terminal perdu (raccroche, en erreur), et non sur
// Ctrl-D : une lecture en echec.
bool Terminal_perdu();

// Remet le terminal comme au lancement (sans effet si l'editeur ne l'a pas change) ;
// sur dans un gestionnaire de signal et avant std::_Exit.
void Remet_le_terminal();

#endif
