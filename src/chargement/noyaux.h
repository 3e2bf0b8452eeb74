// Noyaux de lecture par lots : la table de tous les noyaux construits (noyaux.cpp), dont
// ne restent que ceux que ce processeur execute ; le portable, la reference des autres,
// en premier.
//
// Contrat commun : a partir de debut, qui ne coupe ni un entier ni un signe de son
// entier, lire dans lot les entiers que Lire_entier_formate lirait a l'identique, tant
// que chacun est suivi d'un octet connu de [debut, fin) qui n'est pas un chiffre ;
// s'arreter avant tout doute (octet qui n'est ni blanc ni chiffre ni signe, signe sans
// chiffre derriere, entier trop long pour le noyau, fin des octets). Rend le nombre
// d'entiers lus (au plus LOT_MAX) ; apres : juste apres le dernier chiffre lu (debut
// si aucun). *fin vaut SENTINELLE ; aucun octet apres elle n'est lu.
//
// Un nouveau noyau : son fichier src/chargement/noyau_<nom>.cpp, son nom dans la liste
// GRAPHE_NOYAUX_DU_PROCESSEUR de CMakeLists.txt pour les processeurs de son jeu
// d'instructions (qui definit GRAPHE_NOYAU_<NOM>), et sa declaration et son entree dans
// la table de noyaux.cpp, a son rang.
// Un noyau qui verifierait aussi les sommets des triplets dans ses registres en serait
// une de meme ; cote chargement, seul le raccourci des triplets entiers d'un lot
// (Graphe_en_lecture::Recoit, format.h) aurait a le savoir.
#ifndef GRAPHE_NOYAUX_H
#define GRAPHE_NOYAUX_H

#include <cstddef>
#include <cstdint>
#include <vector>

// Entiers au plus par lot.
constexpr std::size_t LOT_MAX = 256;

// Les valeurs des entiers d'un lot. Leurs positions ne sont pas gardees : seule une
// faute en demande une, et la lecture la retrouve alors.
struct Valeurs_du_lot {
    std::int32_t valeurs[LOT_MAX];
};

// Ni blanc, ni chiffre, ni signe : arrete toute boucle d'octets sans test de fin.
constexpr char SENTINELLE = '\0';

using Fonction_lot = std::size_t (*)(const char* debut, const char* fin, Valeurs_du_lot& lot, const char*& apres);

struct Noyau {
    const char* nom;
    Fonction_lot lot;
};

// Les noyaux que ce processeur execute, par rang croissant : le portable d'abord.
const std::vector<Noyau>& Noyaux();
// Celui de plus haut rang : celui du programme, et du chargement par defaut.
const Noyau& Noyau_par_defaut();

// Partout ; la reference des autres.
std::size_t Lot_portable(const char* debut, const char* fin, Valeurs_du_lot& lot, const char*& apres);

#endif
