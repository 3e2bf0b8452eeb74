/*
 * Renders a graph and its shortest paths as text. One function writes the weights to a stream as a
 * grid, or as an arc list when the grid would be too wide; another writes one line per vertex with
 * its distance and route; the last returns Graphviz DOT source, coloured by the path results when
 * they are given. The path functions compute nothing themselves, so the results must have been
 * filled from the same matrix and departure.
 */
#include "representations.h"

#include <algorithm>
#include <cstdint>
#include <iomanip>

namespace {

// Width in characters, minus sign included: -12 starts at 2 for the sign and first digit, then one
// division by 10 gives 3.
int Chiffres(std::int64_t valeur) {
    int n = valeur < 0 ? 2 : 1;
    for (valeur = valeur < 0 ? -valeur : valeur; valeur >= 10; valeur /= 10) ++n;
    return n;
}

}  // namespace

void Affiche_graphe(const Matrice& m, std::ostream& out) {
    const int n = m.nb_sommets;
    out << "Nombre de sommets : " << n << '\n';
    if (n <= 0) {
        out << "Le graphe n'a aucun sommet.\n";
    } else {
        // Columns must fit the vertex numbers in the header as well as the weights, so the width
        // starts from the largest index.
        int large = Chiffres(n - 1);
        int arcs = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (Est_arc(m, i, j)) {
                    large = std::max(large, Chiffres(m.matrice[i][j]));
                    ++arcs;
                }
        const int marge = Chiffres(n - 1);
        // Each column costs its width plus one space: 12 vertices with a widest weight of 150 need
        // 2 + 12 * 4 = 50 characters.
        if (marge + n * (large + 1) <= LARGEUR_GRILLE_MAX) {
            out << std::setw(marge) << "";
            for (int j = 0; j < n; ++j) out << ' ' << std::setw(large) << j;
            out << '\n';
            for (int i = 0; i < n; ++i) {
                out << std::setw(marge) << i;
                for (int j = 0; j < n; ++j) {
                    // setw holds for the next output only, so it is set again for each cell.
                    out << ' ' << std::setw(large);
                    if (Est_arc(m, i, j))
                        out << m.matrice[i][j];
                    else
                        out << '.';
                }
                out << '\n';
            }
        } else if (arcs == 0) {
            out << "Aucun arc.\n";
        } else {
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    if (Est_arc(m, i, j)) out << i << " -> " << j << " : " << m.matrice[i][j] << '\n';
        }
    }
    out.flush();
}

void Affiche_chemins(const Matrice& m, int depart, const Chemins& chemins, const Dijkstra& dij, std::ostream& out) {
    if (chemins.longueur_du_circuit > 0) {
        out << "Circuit de poids negatif atteint depuis " << depart << " : ";
        // The circuit is stored without repeating its first vertex, which is printed again to
        // close it: 2, 5, 3 gives 2 -> 5 -> 3 -> 2.
        for (int k = 0; k < chemins.longueur_du_circuit; ++k) out << chemins.circuit[k] << " -> ";
        out << chemins.circuit[0] << " (poids " << chemins.poids_du_circuit
            << ") ; les sommets qu'il atteint n'ont pas de plus court chemin.\n";
    }
    for (int v = 0; v < m.nb_sommets; ++v) {
        out << "Distance de " << depart << " a " << v << " : ";
        // Tested before atteint, which Bellman_ford clears for these vertices; the other order
        // would report them as having no path.
        if (chemins.sans_minimum[v]) {
            out << "pas de plus court chemin (circuit de poids negatif)\n";
            continue;
        }
        if (!chemins.atteint[v]) {
            out << "aucun chemin\n";
            continue;
        }
        // Taken from chemins, whose 64-bit distances are exact, whereas those in dij are clamped
        // to 32 bits.
        out << chemins.distance[v] << " (";
        const Suite& suite = dij.suite[v];
        for (int k = 0; k < suite.nb; ++k) out << suite.liste[k] << (k + 1 < suite.nb ? " -> " : ")\n");
    }
    out.flush();
}

std::string Dot_du_graphe(const Matrice& m, const Chemins* chemins, int depart) {
    std::string texte = "digraph graphe {\n";
    for (int i = 0; i < m.nb_sommets; ++i) {
        texte += "  " + std::to_string(i);
        if (!chemins) {
            texte += ";\n";
            continue;
        }
        // La distance sous le numero ; le depart plein, l'inatteignable grise, ce qu'un
        // circuit negatif atteint en rouge.
        const std::int64_t distance = chemins->distance[i];
        texte += " [label=\"" + std::to_string(i) + "\\nd=";
        // Comes before the departure test because the departure itself may lie on a negative
        // circuit, and its distance is then not 0.
        if (chemins->sans_minimum[i])
            texte += "-inf\", color=red, fontcolor=red";
        else if (i == depart)
            texte += "0\", style=\"filled,bold\", fillcolor=lightblue";
        else if (chemins->atteint[i])
            texte += std::to_string(distance) + "\"";
        else
            texte += "-\", color=grey60, fontcolor=grey60, style=dashed";
        texte += "];\n";
    }
    for (int i = 0; i < m.nb_sommets; ++i)
        for (int j = 0; j < m.nb_sommets; ++j) {
            if (!Est_arc(m, i, j)) continue;
            const std::int32_t poids = m.matrice[i][j];
            texte += "  " + std::to_string(i) + " -> " + std::to_string(j) + " [label=\"" + std::to_string(poids) + "\"";
            // La longueur que lisent les outils de Graphviz (dijkstra), pour un poids que L
            // accepte.
            if (poids >= 0) texte += ", len=" + std::to_string(poids);
            // Deux arcs opposes : chaque etiquette reliee au sien, pour que leurs nombres ne
            // se lisent pas comme un seul.
            if (i != j && Est_arc(m, j, i)) texte += ", decorate=true";
            // A vertex has one predecessor at most, so the highlighted arcs form a tree from the
            // departure; -1 matches no i.
            if (chemins && chemins->precedent[j] == i)
                texte += ", color=blue, fontcolor=blue, penwidth=2.5";
            texte += "];\n";
        }
    texte += "}\n";
    return texte;
}
