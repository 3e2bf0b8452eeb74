// Les sequences UTF-8 et leur place a l'ecran : le decoupage des octets en points de
// code valides, et les colonnes qu'un terminal donne a chacun.
#ifndef GRAPHE_UTF8_H
#define GRAPHE_UTF8_H

#include <cstddef>
#include <cstdint>

// Longueur de la sequence UTF-8 valide qui commence en o (au plus reste octets), son point
// de code dans point ; 0 si elle n'est pas valide (octet de suite, forme trop longue,
// surrogat, au-dela de U+10FFFF, sequence coupee).
std::size_t Sequence_utf8(const unsigned char* o, std::size_t reste, std::uint32_t& point);

// Colonnes que prend le point de code a un terminal : 0 pour une marque combinante ou un
// caractere sans chasse, 2 pour un caractere large d'Asie de l'Est ou un emoji, 1 sinon ;
// -1 pour un caractere de commande (C0, DEL, C1) ou de sens d'ecriture (U+061C, U+200E-200F,
// U+202A-202E, U+2066-2069), que le terminal executerait.
int Colonnes(std::uint32_t point);

#endif
