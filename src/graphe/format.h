// Le format du fichier de graphe : le nombre de sommets, des triplets depart arrivee
// valeur, puis -1. L'automate qui en prend les entiers et le texte qui l'ecrit ; la
// lecture des octets et les messages d'une faute sont au chargement (chargement.cpp,
// tampon.h), qui donne a l'automate les entiers qu'il lit.
#ifndef GRAPHE_FORMAT_H
#define GRAPHE_FORMAT_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "graphe/arcs.h"
#include "graphe/sommets.h"
#include "graphe/struct.h"

// Ce que le fichier attend a chaque entier : le nombre de sommets, puis des triplets
// depart arrivee valeur jusqu'au -1. Un sommet va de 0 a 99, ou, si sommets_du_fichier,
// de premier au nombre de sommets du fichier moins un plus premier (un nombre negatif est
// alors refuse) : le sommet numerote premier est le sommet 0 de la matrice. Si moins_un,
// chaque case qu'un triplet de poids -1 ecrit y est marquee (il doit etre vide au debut).
class Graphe_en_lecture {
public:
    explicit Graphe_en_lecture(Matrice& m, bool sommets_du_fichier = false, Cases_a_moins_un* moins_un = nullptr,
                               std::int32_t premier = 0)
        : m_(m),
          sommets_du_fichier_(sommets_du_fichier),
          moins_un_(moins_un),
          premier_(static_cast<std::uint32_t>(premier)) {}

    enum Etape { en_cours, termine, trop_de_sommets, nombre_negatif, sommet_hors };

    // Vrai si l'entier attendu est un sommet (le depart d'un triplet ou son arrivee).
    bool Attend_un_sommet() const { return attendu_ == depart || attendu_ == arrivee; }

    // Prend les entiers v[0, n) dans l'ordre, jusqu'a la fin du graphe ou une faute ; rend
    // l'etape atteinte et, dans pris, le nombre d'entiers pris (le -1 final ou le fautif
    // compris).
    Etape Recoit(const std::int32_t* v, std::size_t n, std::size_t& pris) {
        Etape etape = en_cours;
        std::size_t i = 0;
        while (i < n && etape == en_cours) {
            // Le cas courant, des triplets entiers aux sommets valides, chacun d'un coup
            // (le banc mesure ce qu'il fait gagner).
            if (attendu_ == depart) i = Triplets_du_lot(v, i, n);
            if (i < n) etape = Un_entier(v[i++]);
        }
        pris = i;
        return etape;
    }

private:
    std::size_t Triplets_du_lot(const std::int32_t* v, std::size_t i, std::size_t n) {
        if (premier_ != 0) return moins_un_ ? Triplets<true, true>(v, i, n) : Triplets<false, true>(v, i, n);
        return moins_un_ ? Triplets<true, false>(v, i, n) : Triplets<false, false>(v, i, n);
    }

    // Les triplets entiers aux sommets valides de v[i, n), chacun d'un coup ; rend la
    // position du premier entier qui n'en est pas un. Sans marque a poser, la boucle n'a
    // pas a tester les poids ; numerotee a partir de 0, elle n'a pas a decaler les sommets.
    template <bool MARQUE, bool DECALE>
    std::size_t Triplets(const std::int32_t* v, std::size_t i, std::size_t n) {
        const auto indice = [this](std::int32_t s) { return DECALE ? Indice(s) : static_cast<std::uint32_t>(s); };
        for (const std::size_t fin = i + (n - i) / 3 * 3;
             i < fin && indice(v[i]) < limite_ && indice(v[i + 1]) < limite_; i += 3) {
            m_.matrice[indice(v[i])][indice(v[i + 1])] = v[i + 2];
            if (MARQUE && v[i + 2] == -1) Marque(indice(v[i]), indice(v[i + 1]));
        }
        return i;
    }

    Etape Un_entier(std::int32_t v) {
        switch (attendu_) {
            case nombre:
                if (v > NB_SOMMETS_MAX) return trop_de_sommets;
                if (sommets_du_fichier_) {
                    if (v < 0) return nombre_negatif;
                    limite_ = static_cast<std::uint32_t>(v);
                }
                m_.nb_sommets = v;
                for (std::int32_t i = 0; i < v; ++i) m_.matrice[i][i] = 0;
                attendu_ = depart;
                return en_cours;
            case depart:
                if (v == -1) return termine;
                if (!Sommet(v)) return sommet_hors;
                depart_ = Indice(v);
                attendu_ = arrivee;
                return en_cours;
            case arrivee:
                if (!Sommet(v)) return sommet_hors;
                arrivee_ = Indice(v);
                attendu_ = valeur;
                return en_cours;
            case valeur:
                m_.matrice[depart_][arrivee_] = v;
                if (v == -1) Marque(depart_, arrivee_);
                attendu_ = depart;
                return en_cours;
        }
        return en_cours;
    }

    // En arithmetique non signee : v - premier_ ne deborde pas.
    std::uint32_t Indice(std::int32_t v) const { return static_cast<std::uint32_t>(v) - premier_; }
    bool Sommet(std::int32_t v) const { return Indice(v) < limite_; }
    void Marque(std::uint32_t i, std::uint32_t j) {
        if (moins_un_) moins_un_->set(static_cast<std::size_t>(i) * NB_SOMMETS_MAX + j);
    }

    Matrice& m_;
    const bool sommets_du_fichier_;
    Cases_a_moins_un* const moins_un_;
    const std::uint32_t premier_;
    std::uint32_t limite_ = NB_SOMMETS_MAX;  // les sommets valides : de 0 a limite_ - 1
    enum { nombre, depart, arrivee, valeur } attendu_ = nombre;
    std::uint32_t depart_ = 0, arrivee_ = 0;
};

// Les lignes d'un fichier de graphe qui n'a pas pu etre lu, pour nommer ou commence
// sans doute la faute : la premiere ligne, apres celle du nombre de sommets, dont les
// nombres ne peuvent pas former de triplets (ni un multiple de 3, ni le -1 final seul),
// jusqu'a la ligne de la faute, dans un fichier qui ecrit ses triplets un par ligne (au
// moins une ligne de 3, avant ou apres). Les nombres sont ceux que lit le chargement
// (0 1+4 en tient trois) ; une ligne ne se lit plus apres ce qui n'en est pas un (un
// commentaire). Si cherche_le_zero, dit aussi si un triplet a le sommet 0, jusqu'au -1
// final. Prend le texte par morceaux, dans l'ordre.
class Lignes_des_triplets {
public:
    // Le texte depuis son debut ; derniere : la derniere ligne a juger.
    explicit Lignes_des_triplets(std::int64_t derniere, bool cherche_le_zero = false)
        : derniere_(derniere), cherche_le_zero_(cherche_le_zero) {}

    // Juge les octets [debut, fin) ; faux quand la suite ne changera plus rien.
    bool Recoit(const char* debut, const char* fin);
    // La fin du texte : la ligne en cours est jugee.
    void Fin() { Ferme_la_ligne(); }

    // La ligne nommee (0 : aucune) et le nombre de ses nombres.
    std::int64_t Ligne() const { return vu_triplet_ ? fautive_ : 0; }
    std::int64_t Mots() const { return nombres_fautive_; }
    // Vrai si le texte donne va, en entiers que le chargement lit, jusqu'au -1 final, et
    // qu'aucun triplet n'a 0 pour depart ou arrivee.
    bool Sans_zero() const { return triplets_finis_ && !zero_vu_; }

private:
    // Au-dela de derniere, une ligne n'est lue que pour montrer, apres une ligne sans
    // triplet, qu'il y a des lignes de 3, ou pour trouver le sommet 0.
    bool Fini() const {
        const bool lignes = vu_triplet_ ? fautive_ != 0 || ligne_ > derniere_ : ligne_ > derniere_ && fautive_ == 0;
        return lignes && (!cherche_le_zero_ || zero_vu_ || triplets_finis_ || suite_perdue_);
    }
    void Ferme_l_entier();
    void Ferme_la_ligne();
    void Un_entier();
    // Ce qui suit n'est plus un entier, jusqu'a la fin de la ligne.
    void Casse();

    const std::int64_t derniere_;
    const bool cherche_le_zero_;
    int marque_ = 0;  // les octets de la marque d'ordre de l'UTF-8 passes en tete (-1 : aucune)
    std::int64_t ligne_ = 1;
    // Ou en est l'entier en cours, comme le lit le chargement : casse, la ligne n'a plus
    // d'entier a lire.
    enum { entre, signe, chiffres, casse } etat_ = entre;
    bool negatif_ = false;
    std::uint64_t valeur_ = 0;  // sa valeur absolue, plafonnee
    std::int64_t nombres_ = 0;  // de la ligne en cours
    bool premier_moins_un_ = false;
    std::int64_t ligne_du_nombre_ = 0;  // celle du nombre de sommets (0 : pas encore lu)
    int position_ = 0;                  // dans le triplet : depart, arrivee, valeur
    // triplets_finis_ : le -1 final lu ; suite_perdue_ : avant lui, ce que le chargement ne
    // lit pas (la place de chaque entier dans son triplet n'est plus sure).
    bool triplets_finis_ = false, suite_perdue_ = false, zero_vu_ = false;
    bool vu_triplet_ = false;
    std::int64_t fautive_ = 0, nombres_fautive_ = 0;
};

// Le texte que le chargement relit : le nombre de sommets, un triplet par case qui
// differe de ce que laisse un chargement sur un programme qui demarre (0 sur la
// diagonale des sommets en usage, -1 ailleurs), puis -1 ; fins de ligne LF. Les sommets
// y sont ecrits comme le fichier lu les ecrivait (sommets.h) : nommes, apres la liste de
// leurs noms ; de 1 a n, le sommet n toujours nomme ; sinon de 0 a n - 1.
std::string Texte_du_graphe(const Matrice& m, const Sommets& sommets = Sommets());

#endif
