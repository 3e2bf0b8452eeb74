// L'edition des lignes tapees a un terminal (POSIX) : une partie par moyen,
// edition_libedit.cpp ou edition_aucune.cpp, choisie par la construction selon qu'elle
// trouve libedit.
#ifndef GRAPHE_EDITION_H
#define GRAPHE_EDITION_H

#include <istream>

// Le moyen construit : "libedit" ou "aucune".
extern const char* const EDITION;

// Si l'entree et la sortie standard sont des terminaux, et si la construction a un
// editeur, chaque ligne que in lit vient desormais de l'editeur : fleches, debut et fin
// de ligne, effacements, historique des lignes de cette execution, Tab qui complete un
// nom de fichier. La ligne entiere arrive alors a in, suivie de \n ; Ctrl-D sur une
// ligne vide en est la fin. Le terminal est remis comme il etait apres chaque ligne, et
// quand le programme est arrete ou suspendu. Sinon, rien ne change.
void Edite_les_lignes(std::istream& in);

// Vrai si l'editeur a fini sa lecture sur un terminal perdu (raccroche, en erreur), et
// non sur Ctrl-D : une lecture en echec.
bool Terminal_perdu();

#endif
