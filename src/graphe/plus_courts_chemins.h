// Les plus courts chemins depuis un sommet, sur les sommets en usage d'un graphe ; -1
// marque l'absence d'arc. Poids positifs ou nuls : Dijkstra ; un poids negatif :
// Bellman-Ford, qui nomme un circuit de poids negatif atteint depuis le depart. Une
// boucle de poids positif ou nul n'abrege aucun chemin ; une boucle negative est un
// circuit negatif d'un sommet.
#ifndef GRAPHE_PLUS_COURTS_CHEMINS_H
#define GRAPHE_PLUS_COURTS_CHEMINS_H

#include <cstdint>

#include "graphe/struct.h"

// Les chemins trouves, sommet par sommet, en entiers assez larges pour toute somme (99
// arcs de 2^31 - 1 au plus, ou de -2^31 au moins). Sans plus court chemin (inatteignable,
// ou atteint par un circuit negatif) : atteint faux, distance -1.
struct Chemins {
    bool atteint[NB_SOMMETS_MAX];  // un plus court chemin mene du depart au sommet
    std::int64_t distance[NB_SOMMETS_MAX];
    std::int32_t arcs[NB_SOMMETS_MAX];
    std::int32_t precedent[NB_SOMMETS_MAX];  // -1 pour le depart et l'inatteignable
    // L'algorithme qui a tourne : Bellman-Ford des qu'un arc en usage a un poids negatif.
    bool bellman_ford;
    // Un circuit de poids negatif atteint depuis le depart : ses sommets dans l'ordre, le
    // plus petit d'abord (longueur 0 : aucun), et son poids. Chaque sommet qu'il atteint
    // n'a pas de plus court chemin (sans_minimum ; distance -1, precedent -1).
    std::int32_t circuit[NB_SOMMETS_MAX];
    std::int32_t longueur_du_circuit;
    std::int64_t poids_du_circuit;
    bool sans_minimum[NB_SOMMETS_MAX];
};

// Le premier arc entre sommets en usage, dans l'ordre des lignes, dont le poids est
// negatif sans etre la marque -1 : faux s'il n'y en a pas.
bool Arc_de_poids_negatif(const Matrice& m, int& depart, int& arrivee);

// Depuis depart (0 <= depart < m.nb_sommets) : pour chaque sommet, le chemin de plus
// petite distance ; a distance egale, celui de moins d'arcs ; puis le plus petit sommet
// precedent, et ainsi de suite jusqu'au depart. Un sommet qu'un circuit negatif atteint
// n'en a pas (chemins.sans_minimum). dij recoit les distances (2147483647 pour une
// distance qui ne tient pas sur 32 bits, -2147483648 pour une distance negative qui n'y
// tient pas, -1 pour un sommet inatteignable, hors d'usage ou sans plus court chemin) et
// les suites du depart a chaque sommet, bouts compris (vides sans chemin). N'alloue rien.
void Plus_courts_chemins(const Matrice& m, int depart, Chemins& chemins, Dijkstra& dij);

// Ce que voit une etape du calcul, sommet par sommet (les n sommets en usage) : atteint
// ou non, la distance et le precedent provisoires (-1 pour le depart), et, pour
// Dijkstra, les sommets deja fixes.
struct Etat_du_calcul {
    int n;
    const bool* atteint;
    const std::int64_t* distance;
    const std::int32_t* precedent;
    const bool* fixe;    // Dijkstra : le chemin du sommet est fixe ; Bellman-Ford : nul
    const bool* change;  // ce que l'etape vient de changer
};

// Suit le calcul de Plus_courts_chemins, etape par etape. Le precedent provisoire suit la
// regle des egalites : a la derniere etape, chaque precedent est celui du chemin donne.
class Suivi_du_calcul {
public:
    virtual ~Suivi_du_calcul() = default;
    // Dijkstra : le sommet fixe a l'etape numero (1, 2, ...), l'etat au moment ou il est
    // choisi, avant ses arcs ; puis Relache apres eux, change marquant ce qu'ils ont
    // abaisse.
    virtual void Fixe(int numero, int sommet, const Etat_du_calcul& etat) = 0;
    virtual void Relache(const Etat_du_calcul& etat) = 0;
    // Bellman-Ford : l'etat apres la passe numero sur tous les arcs ; verification : la
    // passe qui cherche encore une baisse (aucune, ou un circuit negatif).
    virtual void Passe(int numero, bool verification, const Etat_du_calcul& etat) = 0;
};

// Le calcul de Plus_courts_chemins, chaque etape dite a suivi, dans chemins (sans le
// Dijkstra du dialogue) : ce qu'il y laisse est ce que Plus_courts_chemins y met.
void Plus_courts_chemins_suivis(const Matrice& m, int depart, Chemins& chemins, Suivi_du_calcul& suivi);

// Les distances entre toutes les paires de sommets en usage (Floyd-Warshall, sommes
// exactes) : chemin[i][j] si un chemin mene de i a j ; sans_minimum[i][j] si un circuit
// negatif est sur l'un d'eux (la distance n'a alors pas de sens) ; circuit si le graphe
// en a un.
// precedent[i][j] : le sommet avant j sur le chemin de i a j que le calcul retient, comme
// un cours le definit (P(0) : i s'il y a un arc de i a j ; a l'etape k, celui de k a j si
// passer par k est strictement plus court) ; -1 sans lui (aucun chemin, ou i == j sans
// circuit). De precedent en precedent, on relit chaque chemin.
// Les rangees des distances et des predecesseurs sont allongees a un multiple de 64
// octets, chacune au debut d'une ligne de cache : les noyaux de D les lisent par 64.
constexpr int RANGEE_DES_DISTANCES = 104;
constexpr int RANGEE_DES_PREDECESSEURS = 112;
struct Toutes_les_paires {
    alignas(64) std::int64_t distance[NB_SOMMETS_MAX][RANGEE_DES_DISTANCES];
    bool chemin[NB_SOMMETS_MAX][NB_SOMMETS_MAX];
    bool sans_minimum[NB_SOMMETS_MAX][NB_SOMMETS_MAX];
    alignas(64) std::int32_t precedent[NB_SOMMETS_MAX][RANGEE_DES_PREDECESSEURS];
    bool circuit;
};
void Distances_entre_toutes_les_paires(const Matrice& m, Toutes_les_paires& paires);
// Le meme calcul par un noyau donne (noyaux_des_paires.h), pour les comparer.
struct Noyau_des_paires;
void Distances_entre_toutes_les_paires(const Matrice& m, Toutes_les_paires& paires, const Noyau_des_paires& noyau);

// Suit le calcul de Distances_entre_toutes_les_paires, etape par etape : Depart avant la
// premiere (D(0), P(0) : les arcs) ; a l'etape du sommet k (0, 1, ...), Change pour chaque
// case qu'il abaisse (ou atteint : avant_chemin faux), avec l'ancienne distance et les deux
// qui la remplacent, puis Etape, l'etat D(k + 1), P(k + 1). Les distances passant par un
// circuit negatif y sont tenues au plancher du calcul.
class Suivi_des_paires {
public:
    virtual ~Suivi_des_paires() = default;
    virtual void Depart(const Toutes_les_paires& etat) = 0;
    virtual void Change(int k, int i, int j, bool avant_chemin, std::int64_t avant, std::int64_t ik,
                        std::int64_t kj) = 0;
    virtual void Etape(int k, const Toutes_les_paires& etat) = 0;
};

// Distances_entre_toutes_les_paires, chaque etape dite a suivi.
void Distances_entre_toutes_les_paires_suivies(const Matrice& m, Toutes_les_paires& paires, Suivi_des_paires& suivi);

#endif
