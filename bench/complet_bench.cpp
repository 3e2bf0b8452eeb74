// Le travail des entrees de --complet sur le plus grand graphe (100 sommets, tous relies) :
// L (plus courts chemins et leurs lignes ; Dijkstra, puis Bellman-Ford avec des poids
// negatifs), D (toutes les paires, lignes comprises), E (les etapes), A (l'affichage), S
// (le texte, puis l'ecriture en entier, synchronisation du disque comprise).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ostream>
#include <streambuf>

#include "graphe/format.h"
#include "graphe/plus_courts_chemins.h"
#include "graphe/representations.h"
#include "sauvegarde/ecriture.h"

namespace {

// Une sortie qui jette tout, sans rien allouer.
class Sortie_perdue : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

const Matrice& Cent_relies() {
    static const Matrice m = [] {
        Matrice g = Matrice_vide(100);
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) g.matrice[i][j] = i == j ? 0 : 1 + (i * 7919 + j * 104729) % 1000000;
        return g;
    }();
    return m;
}

void BM_L_cent_relies(benchmark::State& state) {
    static Chemins chemins;
    static Dijkstra dij;
    Sortie_perdue perdue;
    std::ostream out(&perdue);
    for (auto _ : state) {
        Plus_courts_chemins(Cent_relies(), 0, chemins, dij);
        Affiche_chemins(Cent_relies(), Sommets{}, 0, chemins, out);
        benchmark::DoNotOptimize(dij);
    }
}

// Les memes arcs, reponderes par un potentiel (i * 20000) : le poids d'un circuit ne
// change pas (aucun n'est negatif), et l'arc de i a j devient negatif des que j est
// assez loin apres i.
const Matrice& Cent_relies_negatifs() {
    static const Matrice m = [] {
        Matrice g = Cent_relies();
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j)
                if (i != j) {
                    g.matrice[i][j] += 20000 * (i - j);
                    if (g.matrice[i][j] == -1) g.matrice[i][j] = -2;  // -1 serait l'absence d'arc
                }
        return g;
    }();
    return m;
}

void BM_L_negatifs_cent_relies(benchmark::State& state) {
    static Chemins chemins;
    static Dijkstra dij;
    Sortie_perdue perdue;
    std::ostream out(&perdue);
    for (auto _ : state) {
        Plus_courts_chemins(Cent_relies_negatifs(), 0, chemins, dij);
        Affiche_chemins(Cent_relies_negatifs(), Sommets{}, 0, chemins, out);
        benchmark::DoNotOptimize(dij);
    }
    if (!chemins.bellman_ford || chemins.longueur_du_circuit != 0) state.SkipWithError("pas Bellman-Ford sans circuit");
}

void BM_D_cent_relies(benchmark::State& state) {
    Sortie_perdue perdue;
    std::ostream out(&perdue);
    static Toutes_les_paires paires;
    for (auto _ : state) Affiche_toutes_les_paires(Cent_relies(), Sommets{}, paires, out);
}

void BM_E_cent_relies(benchmark::State& state) {
    Sortie_perdue perdue;
    std::ostream out(&perdue);
    static Chemins chemins, rejeu;
    static Dijkstra dij;
    Plus_courts_chemins(Cent_relies(), 0, chemins, dij);
    for (auto _ : state) Affiche_etapes(Cent_relies(), Sommets{}, 0, chemins, rejeu, out);
}

void BM_A_cent_relies(benchmark::State& state) {
    Sortie_perdue perdue;
    std::ostream out(&perdue);
    for (auto _ : state) Affiche_graphe(Cent_relies(), Sommets{}, out);
}

void BM_S_texte_cent_relies(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Texte_du_graphe(Cent_relies()));
}

void BM_S_ecriture_cent_relies(benchmark::State& state) {
    const std::string texte = Texte_du_graphe(Cent_relies());
    const std::string nom = "graphe_bench_sauvegarde.txt";
    for (auto _ : state)
        if (!Ecrit_en_entier(Destination_du_nom(nom), texte).Reussi()) state.SkipWithError("sauvegarde en echec");
    std::remove(nom.c_str());
}

}  // namespace

BENCHMARK(BM_L_cent_relies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_L_negatifs_cent_relies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_D_cent_relies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_E_cent_relies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_A_cent_relies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_S_texte_cent_relies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_S_ecriture_cent_relies)->Unit(benchmark::kMicrosecond)->UseRealTime();
