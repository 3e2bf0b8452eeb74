// Proprietes verifiees sur des entrees quelconques, par les cibles de fuzzing et par
// le rejeu de leur corpus dans les tests. Chaque verification rend la faute constatee,
// ou "" si tout est conforme.
#ifndef GRAPHE_VERIFICATIONS_H
#define GRAPHE_VERIFICATIONS_H

#include <string>

#include "struct.h"

// texte lu comme fichier de graphe par-dessus un graphe deja present, puis sous les
// regles de --complet (le graphe du fichier seul) : le resultat (graphe, ou raison de
// l'echec et graphe intact) est celui d'une lecture de reference.
std::string Verifie_chargement(const std::string& texte);

// entree donnee au dialogue entier, sans puis avec --complet, chaque fois depuis un
// dossier de travail neuf qui tient un graphe valide (graphe.txt), un invalide
// (faux.txt), un fichier vide (vide.txt) et un dossier (dossier) : le dialogue lit
// l'entree jusqu'ou la reference s'arrete (sa fin, ou Q avec --complet) puis rend 0,
// ecrit la sortie d'un dialogue de reference ecrit a part (menus, questions, sommets
// repetes, messages ; avec --complet, ce que disent C et S, A, L, S et leurs refus),
// charge les memes graphes,
// et ne cree que les fichiers que S sauvegarde, chacun relu au graphe sauvegarde. Les
// noms suivent les regles de POSIX : sous Windows, "GRAPHE.TXT" ou "graphe.txt "
// ouvriraient graphe.txt.
std::string Verifie_dialogue(const std::string& entree);

// Les lignes de l'entree L depuis depart, telles que le programme les calcule et les
// ecrit.
std::string Chemins_du_programme(const Matrice& m, int depart);

// Les lignes de l'entree L depuis depart, calculees a part et sans souci de vitesse :
// Bellman-Ford sur les chemins entiers, compares par distance, puis nombre d'arcs, puis
// sommets precedents en remontant vers le depart.
std::string Chemins_de_reference(const Matrice& m, int depart);

// octets lus comme un graphe (nombre de sommets, depart, puis des poids) : les plus
// courts chemins du programme sont ceux de la reference.
std::string Verifie_chemins(const std::string& octets);

#endif
