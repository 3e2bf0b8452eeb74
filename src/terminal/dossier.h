// La lecture d'un dossier pour la completion des noms (Tab) de l'editeur, sous Linux
// (dossier_linux.cpp).
#ifndef GRAPHE_DOSSIER_H
#define GRAPHE_DOSSIER_H

#include <string>
#include <vector>

#include "terminal/editeur.h"

// Les entrees du dossier nom, sans . ni .. ; un dossier, ou un lien vers un dossier,
// marque comme tel. Faux si le dossier ne s'ouvre pas.
bool Lis_dossier(const std::string& nom, std::vector<Nom_possible>& noms);

#endif
