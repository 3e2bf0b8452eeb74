#include "graphe/format.h"

#include "commun/entier.h"

namespace {

void Ecrit_triplet(std::string& texte, std::string_view i, std::string_view j, std::int32_t valeur) {
    texte.append(i) += ' ';
    texte.append(j) += ' ';
    texte += std::to_string(valeur);
    texte += '\n';
}

}  // namespace

std::string Texte_du_graphe(const Matrice& m, const Sommets& sommets) {
    const Textes_des_sommets nom(sommets);
    const int n = m.nb_sommets;
    std::string texte = std::to_string(n) + "\n";
    // Nommes : la liste des sommets d'abord, qui en garde l'ordre et ceux sans arc.
    if (sommets.Nommes()) {
        for (int v = 0; v < n; ++v) texte.append(nom[v]) += v + 1 < n ? ' ' : '\n';
    }
    bool dernier_ecrit = false;  // le sommet n d'un fichier numerote de 1 a n
    for (int i = 0; i < NB_SOMMETS_MAX; ++i)
        for (int j = 0; j < NB_SOMMETS_MAX; ++j) {
            const std::int32_t apres_chargement = (i == j && i < n) ? 0 : -1;
            if (m.matrice[i][j] == apres_chargement) continue;
            // Hors des sommets en usage, une case n'a pas de nom : son numero depuis 0.
            if (i < n && j < n) {
                Ecrit_triplet(texte, nom[i], nom[j], m.matrice[i][j]);
                dernier_ecrit = dernier_ecrit || i == n - 1 || j == n - 1;
            } else {
                Ecrit_triplet(texte, std::to_string(i), std::to_string(j), m.matrice[i][j]);
            }
        }
    // Sans le sommet n, le texte se relirait numerote a partir de 0 : sa boucle a 0, ce
    // que le chargement y met deja, le nomme.
    if (!sommets.Nommes() && sommets.premier == 1 && n > 0 && !dernier_ecrit)
        Ecrit_triplet(texte, nom[n - 1], nom[n - 1], 0);
    texte += "-1\n";
    return texte;
}

void Lignes_des_triplets::Un_entier() {
    const bool moins_un = negatif_ && valeur_ == 1;
    if (ligne_du_nombre_ == 0) {
        ligne_du_nombre_ = ligne_;
        return;
    }
    if (nombres_++ == 0) premier_moins_un_ = moins_un;
    if (triplets_finis_ || suite_perdue_) return;
    // Hors des 32 bits, le chargement echoue la : la suite des triplets n'est plus sure.
    if (valeur_ > (negatif_ ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1)) {
        suite_perdue_ = true;
        return;
    }
    if (position_ == 0 && moins_un) {
        triplets_finis_ = true;
        return;
    }
    zero_vu_ = zero_vu_ || (position_ < 2 && valeur_ == 0);
    position_ = (position_ + 1) % 3;
}

void Lignes_des_triplets::Casse() {
    etat_ = casse;
    if (!triplets_finis_) suite_perdue_ = true;
}

void Lignes_des_triplets::Ferme_l_entier() {
    if (etat_ == chiffres) Un_entier();
    // Un signe sans chiffres : le chargement y echoue.
    if (etat_ == signe)
        Casse();
    else if (etat_ != casse)
        etat_ = entre;
}

void Lignes_des_triplets::Ferme_la_ligne() {
    Ferme_l_entier();
    if (ligne_ == ligne_du_nombre_ || ligne_du_nombre_ == 0) {
        // La ligne du nombre de sommets, ou celles, vides, d'avant : pas de triplets a y chercher.
    } else if (nombres_ == 3) {
        vu_triplet_ = true;
    } else if (nombres_ % 3 != 0 && !(nombres_ == 1 && premier_moins_un_) && fautive_ == 0 && ligne_ <= derniere_) {
        fautive_ = ligne_;
        nombres_fautive_ = nombres_;
    }
    ++ligne_;
    nombres_ = 0;
    etat_ = entre;
}

bool Lignes_des_triplets::Recoit(const char* debut, const char* fin) {
    static const unsigned char MARQUE[] = {0xEF, 0xBB, 0xBF};
    for (const char* p = debut; p < fin && !Fini(); ++p) {
        const int c = static_cast<unsigned char>(*p);
        // La marque d'ordre des octets en tete, que le chargement passe, n'est pas un mot.
        if (marque_ >= 0 && marque_ < 3) {
            if (c == MARQUE[marque_]) {
                ++marque_;
                continue;
            }
            marque_ = -1;
        }
        if (c == '\n') {
            Ferme_la_ligne();
        } else if (etat_ == casse) {
        } else if (Blanc(c)) {
            Ferme_l_entier();
        } else if (Chiffre(c)) {
            if (etat_ != chiffres) {
                if (etat_ == entre) negatif_ = false;
                valeur_ = 0;
                etat_ = chiffres;
            }
            // Plafonnee juste au-dela des 32 bits : assez pour dire 0, -1 ou hors limites.
            if (valeur_ <= std::uint64_t{1} << 32) valeur_ = valeur_ * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c == '+' || c == '-') {
            if (etat_ == signe) {
                Casse();
                continue;
            }
            Ferme_l_entier();
            etat_ = signe;
            negatif_ = c == '-';
        } else {
            // Ce qui n'est pas un entier : le chargement s'y arrete, la ligne aussi.
            Ferme_l_entier();
            Casse();
        }
    }
    return !Fini();
}
