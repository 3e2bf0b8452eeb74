// Ce que les deux moities POSIX de la sauvegarde partagent : destination_posix.cpp (le
// nom suivi et juge avant la question) et ecriture_posix.cpp (le fichier ecrit en
// entier ou pas du tout).
#ifndef GRAPHE_SAUVEGARDE_POSIX_H
#define GRAPHE_SAUVEGARDE_POSIX_H

#include <string>

#include "sauvegarde/ecriture.h"

// Pas un errno : le fichier confirme n'est plus celui qui porte le nom.
inline constexpr int CHANGE = -1;
// Pas un errno : un attribut etendu du fichier remplace n'a pas pu etre lu.
inline constexpr int ATTRIBUTS_ILLISIBLES = -2;
// Pas un errno : le fichier confirme n'a plus aucun nom depuis la question.
inline constexpr int DISPARU = -3;

// Un echec du systeme (ou l'un des trois ci-dessus) dans les termes de la sauvegarde.
Compte_rendu Compte_rendu_de(int erreur);

// L'attribut etendu des capacites d'un executable : la question le dit, la copie le
// laisse.
inline constexpr char CAPACITES[] = "security.capability";

// Le nom par lequel les appels sans variante "at" (attributs etendus) atteignent base
// dans le dossier ouvert sans suivre de nouveau son chemin : par le lien que /proc tient
// du descripteur, s'il mene bien a ce dossier ; sinon, le chemin lui-meme.
std::string Nom_dans(int dossier, const std::string& base, const std::string& chemin);

#endif
