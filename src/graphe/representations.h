// Les representations d'un graphe et de ses plus courts chemins : ce que montrent les
// entrees A, L, D et E, le langage DOT de Graphviz (le texte que C relit est dans
// format.h).
#ifndef GRAPHE_REPRESENTATIONS_H
#define GRAPHE_REPRESENTATIONS_H

#include <ostream>
#include <string>

#include "graphe/egalites.h"
#include "graphe/plus_courts_chemins.h"
#include "graphe/sommets.h"
#include "graphe/struct.h"

// La largeur des tableaux quand l'ecran ne dit pas la sienne (tube, fichier) ; chaque
// representation en tableau prend en dernier parametre ecran, les colonnes de son ecran,
// et passe aux lignes au-dela.
constexpr int COLONNES_PAR_DEFAUT = 80;

// Le nombre de sommets, puis les arcs des sommets en usage : une grille (lignes : depart,
// colonnes : arrivee, "." sans arc) si elle tient en ecran colonnes, une
// ligne par arc sinon ; un arc est une case qui ne vaut pas -1, sauf un 0 sur la
// diagonale. N'alloue rien.
void Affiche_graphe(const Matrice& m, const Sommets& sommets, std::ostream& out, int ecran = COLONNES_PAR_DEFAUT);

// Le circuit negatif que chemins nomme s'il y en a un, puis une ligne par sommet en usage
// (ou pour arrivee seule, si elle n'est pas -1) : sa distance exacte depuis depart et son
// chemin, tels que Plus_courts_chemins les a mis dans chemins (ses precedents, que le
// dessin et les etapes lisent aussi). N'alloue rien.
void Affiche_chemins(const Matrice& m, const Sommets& sommets, int depart, const Chemins& chemins, std::ostream& out,
                     int arrivee = -1);

// Les autres plus courts chemins vers une arrivee (egalites.h), s'il y en a : leur
// nombre (Titre_des_chemins_egaux), puis chacun sur sa ligne, au plus EGAUX_MONTRES_MAX,
// et combien de plus (Fin_des_chemins_egaux, vide s'ils sont tous montres).
void Affiche_chemins_egaux(const Sommets& sommets, const Chemins_egaux& egaux, std::ostream& out);
std::string Titre_des_chemins_egaux(const Chemins_egaux& egaux);
std::string Fin_des_chemins_egaux(const Chemins_egaux& egaux);

// Un chemin, ses sommets separes par " -> ".
std::string Texte_du_chemin(const Textes_des_sommets& nom, const std::int32_t* sommets, int longueur);

// La ligne du circuit de poids negatif que chemins nomme (il en nomme un), sans fin de
// ligne.
std::string Texte_du_circuit(const Textes_des_sommets& nom, int depart, const Chemins& chemins);

// Les distances entre toutes les paires de sommets en usage : une grille (lignes : depart,
// colonnes : arrivee ; "-" sans chemin, "-inf" sans plus court chemin) si elle tient en
// ecran colonnes, une ligne par paire sinon ; un circuit negatif, dit
// d'abord ; paires, la memoire du calcul (l'etat du dialogue la tient), les recoit.
// N'alloue rien.
void Affiche_toutes_les_paires(const Matrice& m, const Sommets& sommets, Toutes_les_paires& paires, std::ostream& out,
                               int ecran = COLONNES_PAR_DEFAUT);

// Les etapes du calcul de chemins, les plus courts chemins de m depuis depart (ceux de
// L) : Dijkstra, un rang par sommet fixe ; Bellman-Ford, un rang par passe, puis la
// verification. Une grille (une colonne par sommet, chaque case la distance provisoire
// et son precedent) si elle tient en ecran colonnes, une ligne par etape
// sinon (ce qu'elle a change). L'algorithme et le circuit se lisent dans chemins ; les
// etapes, dans le calcul refait a l'identique dans rejeu, sa memoire (l'etat du dialogue
// la tient). Vers arrivee seule (sinon -1), Dijkstra s'arrete a l'etape qui la fixe, et
// une ligne le dit ; Bellman-Ford donne toujours chaque passe. N'alloue rien.
void Affiche_etapes(const Matrice& m, const Sommets& sommets, int depart, const Chemins& chemins, Chemins& rejeu,
                    std::ostream& out, int arrivee = -1, int ecran = COLONNES_PAR_DEFAUT);

// Au-dela de ce nombre de sommets, les etapes de Floyd-Warshall sont des lignes.
constexpr int ETAPES_EN_GRILLES_MAX = 8;

// Les etapes du calcul de D (Floyd-Warshall), refait dans rejeu, sa memoire : D(0) et
// P(0), puis a l'etape de chaque sommet D(k) et P(k), les cases abaissees marquees, et
// pour chacune d(i,j) : d(i,k) + d(k,j) = ... < ... ; en lignes au-dela de
// ETAPES_EN_GRILLES_MAX sommets ou de ecran colonnes. Les dernieres sont
// celles de D.
void Affiche_etapes_des_paires(const Matrice& m, const Sommets& sommets, Toutes_les_paires& rejeu, std::ostream& out,
                               int ecran = COLONNES_PAR_DEFAUT);

// Le texte d'une case d'etape de L : d(p) (la distance provisoire, le precedent), d pour
// le depart, - pour un sommet pas encore atteint.
std::string Case_d_etape(const Textes_des_sommets& nom, const Etat_du_calcul& etat, int v);

// Pourquoi l'etape du sommet k de Floyd-Warshall abaisse d(i,j) a nouvelle :
// "d(i,j) : d(i,k) + d(k,j) = ik + kj = nouvelle < avant." (ou ", aucun chemin avant.").
std::string Raison_de_la_baisse(const Textes_des_sommets& nom, int k, int i, int j, bool avant_chemin,
                                std::int64_t avant, std::int64_t ik, std::int64_t kj, std::int64_t nouvelle);

// Le graphe en langage DOT : un noeud par sommet en usage, un arc par arc, etiquete de
// son poids (deux arcs opposes de meme poids : une arete sans fleche, l'arc retour
// invisible) ; avec chemins (calcules depuis depart sur ce graphe), la distance de chaque
// sommet, et les chemins vers arrivee (tous si -1) en bleu. Chaque sommet y porte son
// texte (sommets.h).
std::string Dot_du_graphe(const Matrice& m, const Sommets& sommets, const Chemins* chemins, int depart,
                          int arrivee = -1);

#endif
