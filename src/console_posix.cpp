#include <cstdio>

#include "console.h"
#include "edition.h"

void Prepare_console(std::istream& in) { Edite_les_lignes(in); }

// std::cin lit stdin par la bibliotheque C, avec libstdc++ comme avec libc++.
bool Entree_en_echec() { return std::ferror(stdin) != 0; }
