// Hors de x86-64 : le noyau portable seul.
#include "noyaux.h"

void Ajoute_noyaux_du_processeur(std::vector<Noyau>&) {}
