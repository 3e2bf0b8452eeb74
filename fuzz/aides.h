// Aides des verifications et des tests : textes du dialogue, comparaison de matrices,
// dossier temporaire.
#ifndef GRAPHE_AIDES_H
#define GRAPHE_AIDES_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "struct.h"

const std::string ECRAN_MENU =
    "\n \t \t*** Menu principal ***\n \n"
    "\t [C] : Charger un graphe \n"
    "\t [A] : Afficher le graphe charge \n"
    "\t [S] : Sauvegarder un graphe en .txt \n"
    "\t [L] : Lancer l'algorithme \n"
    "\t [Q] : Quitter \n"
    "\n Votre choix ? \n";

const std::string QUESTION_FICHIER = "\n Entrez le nom du fichier : \n";
const std::string QUESTION_SOMMET = "Entrer le sommet de depart\n\n";

// Premiere case ou les deux matrices different, ou "" si elles sont egales.
inline std::string Difference(const Matrice& attendue, const Matrice& obtenue) {
    if (attendue.nb_sommets != obtenue.nb_sommets)
        return "nb_sommets " + std::to_string(obtenue.nb_sommets) + " au lieu de " +
               std::to_string(attendue.nb_sommets);
    for (int i = 0; i < NB_SOMMETS_MAX; ++i)
        for (int j = 0; j < NB_SOMMETS_MAX; ++j)
            if (attendue.matrice[i][j] != obtenue.matrice[i][j])
                return "[" + std::to_string(i) + "][" + std::to_string(j) + "] = " +
                       std::to_string(obtenue.matrice[i][j]) + " au lieu de " +
                       std::to_string(attendue.matrice[i][j]);
    return "";
}

// Dossier cree vide et efface avec son contenu a la fin du test.
class Dossier_temporaire {
public:
    Dossier_temporaire() {
        std::string modele = (std::filesystem::temp_directory_path() / "graphe-XXXXXX").string();
        if (!mkdtemp(modele.data())) throw std::runtime_error("mkdtemp");
        chemin_ = modele;
    }
    ~Dossier_temporaire() {
        std::error_code e;
        std::filesystem::remove_all(chemin_, e);
    }
    Dossier_temporaire(const Dossier_temporaire&) = delete;
    Dossier_temporaire& operator=(const Dossier_temporaire&) = delete;

    // Ecrit contenu dans le fichier nom du dossier et rend son chemin.
    std::string Ecrit(const std::string& nom, const std::string& contenu) const {
        const auto chemin = chemin_ / nom;
        std::ofstream(chemin, std::ios::binary) << contenu;
        return chemin.string();
    }
    std::string Chemin() const { return chemin_.string(); }

private:
    std::filesystem::path chemin_;
};

#endif
