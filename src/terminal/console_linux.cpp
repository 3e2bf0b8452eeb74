#include <cstdio>

#include "terminal/console.h"
#include "terminal/edition.h"
#include "terminal/mode_linux.h"

void Prepare_console(std::istream& in, std::ostream& out) { Edite_les_lignes(in, out); }

int Largeur_de_la_sortie() { return Largeur_du_terminal(); }

void Rend_la_console() { Remet_le_terminal(); }

// std::cin lit stdin par la bibliotheque C, avec libstdc++ comme avec libc++, sauf quand
// l'editeur lit le terminal.
bool Entree_en_echec() { return std::ferror(stdin) != 0 || Terminal_perdu(); }
