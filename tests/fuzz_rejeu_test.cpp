// Rejoue le corpus des cibles de fuzzing et chaque entree qui en a un jour fait
// echouer une : fuzz/corpus/<cible>/ et fuzz/regressions/<cible>/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "aides.h"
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

TEST(Rejeu, Chargement) { EXPECT_GT(Rejoue("chargement", Verifie_chargement), 0); }

TEST(Rejeu, Dialogue) { EXPECT_GT(Rejoue("dialogue", Verifie_dialogue), 0); }

TEST(Rejeu, Chemins) { EXPECT_GT(Rejoue("chemins", Verifie_chemins), 0); }

}  // namespace
