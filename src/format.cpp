/*
 * Writes a graph as text, listing only the cells that a fresh load would not already set, across
 * the whole array.
 */
#include "format.h"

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
            // With 3 vertices, cell (2,2) is omitted when 0, but cell (3,3) when -1.
            const std::int32_t apres_chargement = (i == j && i < m.nb_sommets) ? 0 : -1;
            if (m.matrice[i][j] != apres_chargement) Ecrit_triplet(texte, i, j, m.matrice[i][j]);
        }
    texte += "-1\n";
    return texte;
}
