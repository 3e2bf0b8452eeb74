// Lectures de console : une question a reponse d'une ligne, un entier formate.
#ifndef GRAPHE_FONCTIONS_ANNEXES_H
#define GRAPHE_FONCTIONS_ANNEXES_H

#include <cstdint>
#include <iostream>
#include <streambuf>
#include <string>

#include "commun/entier.h"

// Longueur maximale d'une reponse ; le reste de la ligne reste a lire.
constexpr std::size_t LONGUEUR_REPONSE_MAX = 254;

// Pose la question s puis lit une ligne dans c, sans sa fin de ligne.
// Faux si l'entree se termine avant tout caractere (c est alors vide), ou si la
// question n'a pas pu etre ecrite : rien n'est lu alors.
bool Interrogation(const std::string& s, std::string& c, std::istream& in = std::cin, std::ostream& out = std::cout);

// Lit un entier formate (voir entier.h) sur texte, sans rien lire au-dela.
Lecture Lire_entier(std::streambuf& texte, std::int32_t& valeur, std::int64_t& ligne);

#endif
