// Le format du fichier de graphe, lu et ecrit au meme endroit : le nombre de sommets,
// des triplets depart arrivee valeur, puis -1. L'automate qui en prend les entiers (le
// chargement, chargement.cpp, lui donne ceux qu'il lit), et le texte qui l'ecrit.
#ifndef GRAPHE_FORMAT_H
#define GRAPHE_FORMAT_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "struct.h"

// Ce que le fichier attend a chaque entier : le nombre de sommets, puis des triplets
// depart arrivee valeur jusqu'au -1.
class Graphe_en_lecture {
public:
    explicit Graphe_en_lecture(Matrice& m) : m_(m) {}

    enum Etape { en_cours, termine, trop_de_sommets, sommet_hors };

    // Prend les entiers v[0, n) dans l'ordre, jusqu'a la fin du graphe ou une faute ; rend
    // l'etape atteinte et, dans pris, le nombre d'entiers pris (le -1 final ou le fautif
    // compris).
    Etape Recoit(const std::int32_t* v, std::size_t n, std::size_t& pris) {
        Etape etape = en_cours;
        std::size_t i = 0;
        while (i < n && etape == en_cours) {
            // Le cas courant, des triplets entiers aux sommets valides, chacun d'un coup
            // (le banc mesure ce qu'il fait gagner).
            if (attendu_ == depart)
                for (const std::size_t fin = i + (n - i) / 3 * 3; i < fin && Sommet(v[i]) && Sommet(v[i + 1]); i += 3)
                    m_.matrice[v[i]][v[i + 1]] = v[i + 2];
            if (i < n) etape = Un_entier(v[i++]);
        }
        pris = i;
        return etape;
    }

private:
    Etape Un_entier(std::int32_t v) {
        switch (attendu_) {
            case nombre:
                if (v > NB_SOMMETS_MAX) return trop_de_sommets;
                m_.nb_sommets = v;
                for (std::int32_t i = 0; i < v; ++i) m_.matrice[i][i] = 0;
                attendu_ = depart;
                return en_cours;
            case depart:
                if (v == -1) return termine;
                if (!Sommet(v)) return sommet_hors;
                depart_ = v;
                attendu_ = arrivee;
                return en_cours;
            case arrivee:
                if (!Sommet(v)) return sommet_hors;
                arrivee_ = v;
                attendu_ = valeur;
                return en_cours;
            case valeur:
                m_.matrice[depart_][arrivee_] = v;
                attendu_ = depart;
                return en_cours;
        }
        return en_cours;
    }

    static bool Sommet(std::int32_t v) { return static_cast<std::uint32_t>(v) < NB_SOMMETS_MAX; }

    Matrice& m_;
    enum { nombre, depart, arrivee, valeur } attendu_ = nombre;
    std::int32_t depart_ = 0, arrivee_ = 0;
};

// Le texte que le chargement relit : le nombre de sommets, un triplet par case qui
// differe de ce que laisse un chargement sur un programme qui demarre (0 sur la
// diagonale des sommets en usage, -1 ailleurs), puis -1 ; fins de ligne LF.
std::string Texte_du_graphe(const Matrice& m);

#endif
