#include "graphe/format.h"

#include "commun/entier.h"

namespace {

void Ecrit_triplet(std::string& texte, int i, int j, std::int32_t valeur) {
    texte += std::to_string(i);
    texte += ' ';
    texte += std::to_string(j);
    texte += ' ';
    texte += std::to_string(valeur);
    texte += '\n';
}

}  // namespace

std::string Texte_du_graphe(const Matrice& m) {
    std::string texte = std::to_string(m.nb_sommets) + "\n";
    for (int i = 0; i < NB_SOMMETS_MAX; ++i)
        for (int j = 0; j < NB_SOMMETS_MAX; ++j) {
            const std::int32_t apres_chargement = (i == j && i < m.nb_sommets) ? 0 : -1;
            if (m.matrice[i][j] != apres_chargement) Ecrit_triplet(texte, i, j, m.matrice[i][j]);
        }
    texte += "-1\n";
    return texte;
}

void Lignes_des_triplets::Ferme_la_ligne() {
    if (!nombre_passe_) {
        nombre_passe_ = mots_ > 0;
    } else if (mots_ == 3) {
        vu_triplet_ = true;
    } else if (mots_ % 3 != 0 && !(mots_ == 1 && premier_mot_ == "-1") && fautive_ == 0) {
        fautive_ = ligne_;
        mots_fautive_ = mots_;
    }
    ++ligne_;
    mots_ = 0;
    dans_un_mot_ = false;
    premier_mot_.clear();
}

bool Lignes_des_triplets::Recoit(const char* debut, const char* fin) {
    for (const char* p = debut; p < fin && !Fini(); ++p) {
        const int c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            Ferme_la_ligne();
        } else if (Blanc(c)) {
            dans_un_mot_ = false;
        } else {
            if (!dans_un_mot_) ++mots_;
            dans_un_mot_ = true;
            if (mots_ == 1 && premier_mot_.size() < 3) premier_mot_ += static_cast<char>(c);
        }
    }
    return !Fini();
}
