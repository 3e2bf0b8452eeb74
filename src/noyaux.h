// Noyaux de lecture par lots, derriere Tampon::Lot.
//
// Contrat commun : a partir de debut, qui ne coupe ni un entier ni un signe de son
// entier, lire dans lot les entiers que Lire_entier_formate lirait a l'identique, tant
// que chacun est suivi d'un octet connu de [debut, fin) qui n'est pas un chiffre ;
// s'arreter avant tout doute (octet qui n'est ni blanc ni chiffre ni signe, signe sans
// chiffre derriere, entier trop long pour le noyau, fin des octets). Rend le nombre
// d'entiers lus (au plus LOT_MAX) ; apres : juste apres le dernier chiffre lu (debut
// si aucun). *fin vaut SENTINELLE ; aucun octet apres elle n'est lu.
#ifndef GRAPHE_NOYAUX_H
#define GRAPHE_NOYAUX_H

#include <cstddef>

#include "balayage.h"

// Ni blanc, ni chiffre, ni signe : arrete toute boucle d'octets sans test de fin.
constexpr char SENTINELLE = '\0';

// Partout ; la reference des autres.
std::size_t Lot_portable(const char* debut, const char* fin, Lot_lu& lot, const char*& apres);

#if GRAPHE_AVX512
// Seulement si Avx512_disponible() ; ne lit rien si fin - debut < 64.
std::size_t Lot_avx512(const char* debut, const char* fin, Lot_lu& lot, const char*& apres);
bool Avx512_disponible();
#endif

#endif
