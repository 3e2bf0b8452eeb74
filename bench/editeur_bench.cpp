// Un texte colle a l'invite : les octets arrivent par lectures de 4096, et l'ecran est
// redessine une fois par lecture, comme au terminal. Le cout doit suivre la longueur.
#include <benchmark/benchmark.h>

#include <string>

#include "editeur.h"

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

}  // namespace

BENCHMARK(BM_Editeur_texte_colle)->Arg(100 * 1000)->Arg(1000 * 1000)->Unit(benchmark::kMillisecond);
