#include <cstdio>

#include "console.h"

void Prepare_console(std::istream&) {}

// std::cin lit stdin par la bibliotheque C, avec libstdc++ comme avec libc++.
bool Entree_en_echec() { return std::ferror(stdin) != 0; }
