// Les representations d'un graphe et de ses plus courts chemins : ce que montrent les
// entrees A et L, le langage DOT de Graphviz (le texte que C relit est dans format.h).
#ifndef GRAPHE_REPRESENTATIONS_H
#define GRAPHE_REPRESENTATIONS_H

#include <ostream>
#include <string>

#include "plus_courts_chemins.h"
#include "struct.h"

// Au-dela de cette largeur, la grille du graphe devient une liste d'arcs.
constexpr int LARGEUR_GRILLE_MAX = 80;

// Le nombre de sommets, puis les arcs des sommets en usage : une grille (lignes : depart,
// colonnes : arrivee, "." sans arc) si elle tient en LARGEUR_GRILLE_MAX colonnes, une
// ligne par arc sinon ; un arc est une case qui ne vaut pas -1, sauf un 0 sur la
// diagonale. N'alloue rien.
void Affiche_graphe(const Matrice& m, std::ostream& out);

// Une ligne par sommet en usage : sa distance exacte depuis depart et son chemin, tels
// que Plus_courts_chemins les a mis dans chemins et dij. N'alloue rien.
void Affiche_chemins(const Matrice& m, int depart, const Chemins& chemins, const Dijkstra& dij, std::ostream& out);

// Le graphe en langage DOT : un noeud par sommet en usage, un arc par arc, etiquete de
// son poids ; avec chemins (calcules depuis depart sur ce graphe), ceux-ci en gras.
std::string Dot_du_graphe(const Matrice& m, const Chemins* chemins, int depart);

#endif
