// Sans editeur : le terminal lit les lignes comme tout autre fichier.
#include "edition.h"

const char* const EDITION = "aucune";

void Edite_les_lignes(std::istream&) {}

bool Terminal_perdu() { return false; }
