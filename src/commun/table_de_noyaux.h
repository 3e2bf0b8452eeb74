// Une table de noyaux, un par jeu d'instructions, et ceux que ce processeur execute.
#ifndef GRAPHE_TABLE_DE_NOYAUX_H
#define GRAPHE_TABLE_DE_NOYAUX_H

#include <algorithm>
#include <cstddef>
#include <vector>

template <class Noyau>
struct Entree_de_noyau {
    Noyau noyau;
    bool (*execute)();  // vrai si ce processeur execute le noyau
    int rang;           // le plus haut qui s'execute est celui du programme
};

// Le portable s'execute partout.
inline bool Partout() { return true; }

// Les noyaux de la table que ce processeur execute, par rang croissant.
template <class Noyau, std::size_t N>
std::vector<Noyau> Noyaux_executes(const Entree_de_noyau<Noyau> (&table)[N]) {
    std::vector<Entree_de_noyau<Noyau>> presents;
    for (const auto& e : table)
        if (e.execute()) presents.push_back(e);
    std::stable_sort(presents.begin(), presents.end(), [](const auto& a, const auto& b) { return a.rang < b.rang; });
    std::vector<Noyau> noyaux;
    for (const auto& e : presents) noyaux.push_back(e.noyau);
    return noyaux;
}

#endif
