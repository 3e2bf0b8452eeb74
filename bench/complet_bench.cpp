// Le travail des entrees de --complet sur le plus grand graphe (100 sommets, tous relies) :
// L (plus courts chemins et leurs lignes ; Dijkstra, puis Bellman-Ford avec des poids
// negatifs), D (toutes les paires, lignes comprises), E (les etapes), A (l'affichage), S
// (le texte, puis l'ecriture en entier, synchronisation du disque comprise).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <streambuf>

#include "graphe/format.h"
#include "graphe/noyaux_des_paires.h"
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

// Le calcul de D seul, par chaque noyau de Floyd-Warshall (l'argument : son rang).
void BM_D_calcul_cent_relies(benchmark::State& state) {
    static Toutes_les_paires paires;
    const auto rang = static_cast<std::size_t>(state.range(0));
    if (rang >= Noyaux_des_paires().size()) {
        state.SkipWithError("noyau absent de ce processeur");
        return;
    }
    const Noyau_des_paires& noyau = Noyaux_des_paires()[rang];
    state.SetLabel(noyau.nom);
    for (auto _ : state) {
        Distances_entre_toutes_les_paires(Cent_relies(), paires, noyau);
        benchmark::DoNotOptimize(paires);
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Le plancher : Floyd-Warshall min-plus nu sur 64 bits (ni predecesseur, ni chemin, ni
// plancher des circuits), rangees alignees et allongees a 104 cases, boucle interne
// vectorisee pour AVX-512 par le compilateur.
constexpr int RANGEE_DU_PLANCHER = 104;
__attribute__((target("avx512f"))) void Min_plus_nu(std::int64_t (*d)[RANGEE_DU_PLANCHER], int n) {
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < n; ++i) {
            const std::int64_t ik = d[i][k];
            std::int64_t* __restrict di = d[i];
            const std::int64_t* __restrict dk = d[k];
            if (i == k) continue;  // d[k][k] >= 0 ici : la rangee k ne change pas
            for (int j = 0; j < RANGEE_DU_PLANCHER; ++j) di[j] = std::min(di[j], ik + dk[j]);
        }
}

void BM_Plancher_min_plus_cent_relies(benchmark::State& state) {
    if (!__builtin_cpu_supports("avx512f")) {
        state.SkipWithError("pas d'AVX-512");
        return;
    }
    alignas(64) static std::int64_t depart[100][RANGEE_DU_PLANCHER], d[100][RANGEE_DU_PLANCHER];
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < RANGEE_DU_PLANCHER; ++j) depart[i][j] = j < 100 ? Cent_relies().matrice[i][j] : 0;
    for (auto _ : state) {
        std::memcpy(d, depart, sizeof d);
        Min_plus_nu(d, 100);
        benchmark::DoNotOptimize(d);
    }
}
#endif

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
BENCHMARK(BM_D_calcul_cent_relies)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
BENCHMARK(BM_Plancher_min_plus_cent_relies)->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(BM_E_cent_relies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_A_cent_relies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_S_texte_cent_relies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_S_ecriture_cent_relies)->Unit(benchmark::kMicrosecond)->UseRealTime();
