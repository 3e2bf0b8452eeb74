// Un texte colle a l'invite : les octets arrivent par lectures de 4096, et l'ecran est
// redessine une fois par lecture, comme au terminal. Le cout doit suivre la longueur.
#include <benchmark/benchmark.h>

#include <string>

#include "terminal/editeur.h"

namespace {

void BM_Editeur_texte_colle(benchmark::State& state) {
    std::string texte;
    for (std::size_t i = 0; texte.size() < static_cast<std::size_t>(state.range(0)); ++i)
        texte += static_cast<char>('a' + i % 26);
    Editeur editeur(nullptr);
    for (auto _ : state) {
        editeur.Commence();
        for (std::size_t debut = 0; debut < texte.size(); debut += 4096) {
            for (std::size_t i = debut; i < texte.size() && i < debut + 4096; ++i)
                editeur.Recoit(static_cast<unsigned char>(texte[i]));
            benchmark::DoNotOptimize(editeur.Ecran().data());
            editeur.Ecran().clear();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// Une ligne de 4000 octets (accents compris), puis N fleches Droite collees en fin de
// ligne et N fleches Gauche : le cout doit suivre N, et non N fois la ligne.
void BM_Editeur_fleches_collees(benchmark::State& state) {
    std::string ligne;
    while (ligne.size() < 4000) ligne += "graphe \xC3\xA9t\xC3\xA9 ";
    std::string touches;
    for (std::int64_t i = 0; i < state.range(0); ++i) touches += "\x1b[C";
    for (std::int64_t i = 0; i < state.range(0); ++i) touches += "\x1b[D";
    Editeur editeur(nullptr);
    for (auto _ : state) {
        editeur.Commence();
        for (const char o : ligne) editeur.Recoit(static_cast<unsigned char>(o));
        editeur.Ecran().clear();
        for (std::size_t debut = 0; debut < touches.size(); debut += 4096) {
            for (std::size_t i = debut; i < touches.size() && i < debut + 4096; ++i)
                editeur.Recoit(static_cast<unsigned char>(touches[i]));
            benchmark::DoNotOptimize(editeur.Ecran().data());
            editeur.Ecran().clear();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * state.range(0));
}

}  // namespace

BENCHMARK(BM_Editeur_fleches_collees)->Arg(30 * 1000)->Arg(300 * 1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Editeur_texte_colle)->Arg(100 * 1000)->Arg(1000 * 1000)->Unit(benchmark::kMillisecond);
