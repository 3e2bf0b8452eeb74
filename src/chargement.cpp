#include "chargement.h"

#include <filesystem>
#include <fstream>

#include "fonctions_annexes.h"

namespace {

Chargement Invalide(std::string raison) { return {Chargement::invalide, std::move(raison)}; }

std::string Ligne(long ligne) { return "ligne " + std::to_string(ligne) + ", "; }

// Lit l'entier suivant ; faux avec la raison de l'echec sinon.
bool Entier_suivant(std::streambuf& texte, std::int32_t& valeur, long& ligne, Chargement& echec) {
    switch (Lire_entier(texte, valeur, ligne)) {
        case Lecture::entier:
            return true;
        case Lecture::fin:
            echec = Invalide("fin du fichier avant le -1 final.");
            return false;
        case Lecture::invalide:
            echec = Invalide(Ligne(ligne) + "entier attendu.");
            return false;
        case Lecture::hors_limites:
            echec = Invalide(Ligne(ligne) + "entier hors de -2147483648 a 2147483647.");
            return false;
    }
    return false;
}

bool Sommet_valide(std::int32_t sommet, long ligne, Chargement& echec) {
    if (sommet >= 0 && sommet < NB_SOMMETS_MAX) return true;
    echec = Invalide(Ligne(ligne) + "sommet " + std::to_string(sommet) + " hors de 0 a " +
                     std::to_string(NB_SOMMETS_MAX - 1) + ".");
    return false;
}

}  // namespace

Chargement Lire_graphe(std::istream& texte, Matrice& m) {
    Matrice copie = m;
    std::streambuf& flux = *texte.rdbuf();
    long ligne = 1;
    Chargement echec{Chargement::invalide, {}};  // rempli par l'etape qui echoue
    std::int32_t n;
    if (!Entier_suivant(flux, n, ligne, echec)) return echec;
    if (n > NB_SOMMETS_MAX)
        return Invalide(Ligne(ligne) + std::to_string(n) + " sommets (au plus " +
                        std::to_string(NB_SOMMETS_MAX) + ").");
    copie.nb_sommets = n;
    for (std::int32_t i = 0; i < n; ++i) copie.matrice[i][i] = 0;

    for (;;) {
        std::int32_t depart, arrivee, valeur;
        if (!Entier_suivant(flux, depart, ligne, echec)) return echec;
        if (depart == -1) break;
        if (!Sommet_valide(depart, ligne, echec)) return echec;
        if (!Entier_suivant(flux, arrivee, ligne, echec)) return echec;
        if (!Sommet_valide(arrivee, ligne, echec)) return echec;
        if (!Entier_suivant(flux, valeur, ligne, echec)) return echec;
        copie.matrice[depart][arrivee] = valeur;
    }
    m = copie;
    return {Chargement::charge, {}};
}

Chargement Charge_fichier(const std::string& nom, Matrice& m) {
    // Ouvert tel quel, un nom portant un octet nul serait tronque a cet octet.
    if (nom.find('\0') != std::string::npos) return {Chargement::introuvable, {}};
    // Un dossier s'ouvre sous Linux mais ne se lit pas.
    std::error_code erreur;
    if (std::filesystem::is_directory(nom, erreur)) return {Chargement::introuvable, {}};
    std::ifstream fichier(nom);
    if (!fichier) return {Chargement::introuvable, {}};
    return Lire_graphe(fichier, m);
}
