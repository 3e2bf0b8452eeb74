// Proprietes verifiees sur des entrees quelconques, par les cibles de fuzzing et par
// le rejeu de leur corpus dans les tests. Chaque verification rend la faute constatee,
// ou "" si tout est conforme.
#ifndef GRAPHE_VERIFICATIONS_H
#define GRAPHE_VERIFICATIONS_H

#include <string>

// texte lu comme fichier de graphe par-dessus un graphe deja present : le resultat
// (graphe, ou raison de l'echec et graphe intact) est celui d'une lecture de reference.
std::string Verifie_chargement(const std::string& texte);

// entree donnee au dialogue complet, depuis un dossier de travail vide : le dialogue
// lit toute l'entree puis rend 0, ecrit la sortie d'un dialogue de reference ecrit a
// part (menus, questions, sommets repetes, messages), ne change pas le graphe et ne
// cree aucun fichier.
std::string Verifie_dialogue(const std::string& entree);

#endif
