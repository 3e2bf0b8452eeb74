// Rejoue le corpus des cibles de fuzzing et chaque entree qui en a un jour fait
// echouer une : fuzz/corpus/<cible>/ et fuzz/regressions/<cible>/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "aides.h"
#include "cibles_de_fuzzing.h"
#include "verifications.h"

namespace {

namespace fs = std::filesystem;

// Nombre d'entrees rejouees pour la cible.
int Rejoue(const std::string& cible, std::string (*verification)(const std::string&)) {
    int entrees = 0;
    for (const char* dossier : {"corpus", "regressions"}) {
        const fs::path chemin = fs::path(GRAPHE_FUZZ_DOSSIER) / dossier / cible;
        if (!fs::is_directory(chemin)) continue;
        for (const auto& entree : fs::directory_iterator(chemin)) {
            ++entrees;
            EXPECT_EQ(verification(Contenu_du_fichier(entree.path().u8string())), "") << entree.path();
        }
    }
    return entrees;
}

// Chaque cible que fuzz/CMakeLists.txt declare rejoue au moins une entree.
TEST(Rejeu, ChaqueCibleDeFuzzing) {
    const struct {
        const char* nom;
        std::string (*verification)(const std::string&);
    } cibles[] = {
#define CIBLE(nom) {#nom, Verifie_##nom},
        GRAPHE_CIBLES_DE_FUZZING(CIBLE)
#undef CIBLE
    };
    for (const auto& cible : cibles) EXPECT_GT(Rejoue(cible.nom, cible.verification), 0) << cible.nom;
}

}  // namespace
