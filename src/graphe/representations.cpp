/*
 * Turns graphs, shortest paths and all-pairs distances into text: grids or lines for a terminal,
 * step-by-step traces, and a DOT description for Graphviz. The large listings gather their bytes
 * in a fixed buffer that must be emptied before the stream is flushed or written directly. A grid
 * is chosen when its computed width fits in ecran columns, otherwise one line is written per arc,
 * pair or step. The traces run the calculation twice through an observer: a first, silent run
 * measures the cells, and a second one writes them at the width found.
 */
#include "graphe/representations.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iomanip>
#include <string>
#include <string_view>
#include <vector>

#include "graphe/arcs.h"

namespace {

// Columns that valeur takes in decimal, minus sign included: -45 starts at 2 for the sign and one
// digit, then one division by 10 gives 3. Zero gives 1, as the loop never turns.
int Chiffres(std::int64_t valeur) {
    int n = valeur < 0 ? 2 : 1;
    for (valeur = valeur < 0 ? -valeur : valeur; valeur >= 10; valeur /= 10) ++n;
    return n;
}

// La ligne du circuit negatif que chemins nomme, s'il y en a un.
// Le texte de valeur dans texte (24 octets au moins) ; rend sa longueur.
std::size_t Nombre(std::int64_t valeur, char* texte) {
    // The longest 64-bit value, sign included, has 20 characters, so to_chars cannot run out of
    // room in 24 bytes. It writes no terminating zero: the returned length must travel with the
    // text.
    return static_cast<std::size_t>(std::to_chars(texte, texte + 24, valeur).ptr - texte);
}

// Des lignes ecrites par un tampon : des milliers de nombres passent en quelques centaines
// de microsecondes, et non un par un dans le flux. Vide ecrit ce qui reste.
class Lignes_tamponnees {
public:
    // Le tampon n'est lu que sur les octets qu'on y a ecrits : rien a y mettre d'avance.
    // cppcheck-suppress uninitMemberVar
    explicit Lignes_tamponnees(std::ostream& out) : out_(out) {}
    // No copies: two objects holding the same pending bytes would each write them to the stream.
    Lignes_tamponnees(const Lignes_tamponnees&) = delete;
    Lignes_tamponnees& operator=(const Lignes_tamponnees&) = delete;

    // Les longueur octets de texte, precedes d'espaces jusqu'a largeur.
    void Ajoute(const char* texte, std::size_t longueur, std::size_t largeur = 0) {
        // Padding and text together take at most largeur + longueur bytes, so this test reserves
        // enough: largeur 10 and longueur 3 reserve 13 but write 10. Nothing is checked again
        // after Vide, so a single piece must fit in tampon_ by itself.
        if (plein_ + largeur + longueur + 64 > sizeof tampon_) Vide();
        for (std::size_t k = longueur; k < largeur; ++k) tampon_[plein_++] = ' ';
        std::memcpy(tampon_ + plein_, texte, longueur);
        plein_ += longueur;
    }
    template <std::size_t N>
    void Ajoute(const char (&litteral)[N]) {
        // N counts the terminating zero of the literal, which must not reach the stream. A char
        // array filled at run time would also bind here and be copied whole but for its last byte,
        // so such a buffer has to be passed with its length.
        Ajoute(litteral, N - 1);
    }
    // Le texte d'un sommet, precede d'espaces jusqu'a colonnes colonnes a l'ecran.
    void Ajoute_sommet(std::string_view texte, int colonnes = 0) {
        // Ajoute pads by bytes while the screen counts columns, so the missing columns are added
        // to the byte length. A text of 5 bytes shown on 3 columns, asked for 6, gives vides = 3
        // and a byte width of 8, hence three spaces. A text that is too wide gets none and is not
        // cut.
        const int vides = colonnes > 0 ? colonnes - Colonnes_du_texte(texte) : 0;
        Ajoute(texte.data(), texte.size(), texte.size() + static_cast<std::size_t>(std::max(vides, 0)));
    }
    void Ajoute_nombre(std::int64_t valeur, std::size_t largeur = 0) {
        char texte[24];
        Ajoute(texte, Nombre(valeur, texte), largeur);
    }
    // No destructor calls this, so the owner must do it after the last Ajoute or lose the tail of
    // the text. It must also come before any direct write to the same stream, which would
    // otherwise overtake the pending bytes.
    void Vide() {
        // cppcheck-suppress legacyUninitvar ; les plein_ premiers octets sont ecrits
        out_.write(tampon_, static_cast<std::streamsize>(plein_));
        plein_ = 0;
    }

private:
    std::ostream& out_;
    char tampon_[16384];
    std::size_t plein_ = 0;
};

// texte, precede d'espaces jusqu'a colonnes colonnes a l'ecran.
void Ecrit_a_droite(std::ostream& out, std::string_view texte, int colonnes) {
    // A text already wider than colonnes is written whole, without padding; alignment therefore
    // rests on callers having measured the widest cell first.
    for (int k = Colonnes_du_texte(texte); k < colonnes; ++k) out << ' ';
    out << texte;
}

// La fin de la ligne de tete d'une grille : chaque sommet, a droite de sa colonne.
void Ecrit_les_colonnes(std::ostream& out, const Textes_des_sommets& nom, int n, int largeur) {
    // Each column takes largeur + 1 places, the same as in the rows below. The caller must already
    // have written the margin, since this starts straight at the first vertex.
    for (int j = 0; j < n; ++j) {
        out << ' ';
        Ecrit_a_droite(out, nom[j], largeur);
    }
    out << '\n';
}

// Les colonnes du plus large des n premiers sommets.
int Colonnes_des_sommets(const Textes_des_sommets& nom, int n) {
    // With n at 0 the result is 0, so callers need no special case for an empty graph.
    int colonnes = 0;
    for (int v = 0; v < n; ++v) colonnes = std::max(colonnes, nom.Colonnes(v));
    return colonnes;
}

// La grille des predecesseurs de Floyd-Warshall, apres celle des distances (qui tient :
// ses cases sont au moins aussi larges que les noms).
void Ecrit_les_predecesseurs(const Textes_des_sommets& nom, int n, const Toutes_les_paires& paires,
                             Lignes_tamponnees& lignes) {
    lignes.Ajoute("Predecesseurs (ligne i, colonne j : le sommet avant j sur le chemin de i a j ; - : aucun");
    if (paires.circuit) lignes.Ajoute(" ; ? : pas de plus court chemin");
    lignes.Ajoute(") :\n");
    const int large = Colonnes_des_sommets(nom, n);
    // An empty text with a width writes just the spaces of the margin, above the row names.
    lignes.Ajoute("", 0, static_cast<std::size_t>(large));
    for (int j = 0; j < n; ++j) {
        lignes.Ajoute(" ");
        lignes.Ajoute_sommet(nom[j], large);
    }
    lignes.Ajoute("\n");
    for (int i = 0; i < n; ++i) {
        lignes.Ajoute_sommet(nom[i], large);
        for (int j = 0; j < n; ++j) {
            lignes.Ajoute(" ");
            const std::int32_t p = paires.precedent[i][j];
            // Tested before p, because a pair crossed by a negative circuit can still hold a
            // predecessor from the calculation, one that describes no shortest path.
            if (paires.sans_minimum[i][j])
                lignes.Ajoute_sommet("?", large);
            else
                lignes.Ajoute_sommet(p >= 0 ? nom[p] : "-", large);
        }
        lignes.Ajoute("\n");
    }
}

void Ecrit_circuit(const Textes_des_sommets& nom, int depart, const Chemins& chemins, std::ostream& out) {
    // A length of 0 means no circuit. The guard is needed because Texte_du_circuit reads
    // circuit[0] to close the loop.
    if (chemins.longueur_du_circuit > 0) out << Texte_du_circuit(nom, depart, chemins) << '\n';
}

// Les etapes, mesurees (mesure : la plus large case et le plus grand numero) ou ecrites en
// grille ou en lignes.
class Etapes_ecrites : public Suivi_du_calcul {
public:
    enum Mode { mesure, grille, lignes };
    // arrivee : Dijkstra s'arrete a l'etape qui la fixe (-1 : a la fin).
    Etapes_ecrites(Mode mode, int largeur, const Textes_des_sommets& nom, std::ostream& out, int arrivee = -1)
        : mode_(mode), largeur_(largeur), arrivee_(arrivee), nom_(nom), out_(out) {}

    void Fixe(int numero, int sommet, const Etat_du_calcul& etat) override {
        // The calculation has no means of being stopped by its observer, so it runs to its end and
        // the steps after the arrival are ignored here. arret_ is set below, after this test, so
        // the step that fixes the arrival is still shown. Steps start at 1, which leaves 0 free to
        // mean not stopped.
        if (arret_ > 0) return;
        if (sommet == arrivee_) arret_ = numero;
        numero_ = numero;
        if (mode_ == mesure) {
            // Vertices already fixed will show as a single dot, so they are not measured. The
            // extra column leaves room for the star that may follow a cell.
            for (int v = 0; v < etat.n; ++v)
                if (!etat.fixe[v]) largeur_ = std::max(largeur_, Colonnes_du_texte(Case_d_etape(nom_, etat, v)) + 1);
            return;
        }
        // The line is left open without a newline: Relache, called after the arcs of this vertex,
        // adds what they lowered and ends it.
        if (mode_ == lignes) {
            out_ << "Etape " << numero << " : " << nom_[sommet] << " fixe a " << etat.distance[sommet];
            if (etat.precedent[sommet] >= 0) out_ << " (par " << nom_[etat.precedent[sommet]] << ")";
            return;
        }
        out_ << std::setw(marge_) << numero;
        for (int v = 0; v < etat.n; ++v) {
            // Dijkstra calls Fixe before it marks the vertex as fixed, so the chosen vertex still
            // shows its distance here, with a star, and becomes a dot from the next step on.
            std::string texte = etat.fixe[v] ? "." : Case_d_etape(nom_, etat, v);
            if (v == sommet) texte += "*";
            out_ << ' ';
            Ecrit_a_droite(out_, texte, largeur_);
        }
        out_ << '\n';
    }

    void Relache(const Etat_du_calcul& etat) override {
        if (mode_ != lignes || relache_apres_l_arret_) return;
        // Les arcs de l'arrivee ne sont plus suivis : le calcul s'arrete avec elle.
        if (arret_ > 0) {
            // Closes the line that Fixe opened for the arrival. The flag then silences the
            // following calls, whose Fixe wrote nothing and which would each leave a lone full
            // stop.
            relache_apres_l_arret_ = true;
            out_ << ".\n";
            return;
        }
        Changements(etat, " ; abaisse : ");
        out_ << ".\n";
    }

    void Passe(int numero, bool verification, const Etat_du_calcul& etat) override {
        numero_ = numero;
        if (mode_ == mesure) {
            for (int v = 0; v < etat.n; ++v)
                largeur_ = std::max(largeur_, Colonnes_du_texte(Case_d_etape(nom_, etat, v)) + 1);
            // Once seen, the verification is remembered, so that Suffixe can count the words it
            // adds at the end of its row when the grid width is decided.
            verification_ = verification_ || verification;
            return;
        }
        // Unlike Dijkstra's two-part lines, a whole line is written here, since Bellman-Ford
        // reports a pass in one call, after all its arcs.
        if (mode_ == lignes) {
            out_ << "Passe " << numero << (verification ? " (verification)" : "") << " :";
            if (!Changements(etat, " ")) out_ << " aucune baisse";
            out_ << ".\n";
            return;
        }
        out_ << std::setw(marge_) << numero;
        for (int v = 0; v < etat.n; ++v) {
            out_ << ' ';
            Ecrit_a_droite(out_, Case_d_etape(nom_, etat, v) + (etat.change[v] ? "*" : ""), largeur_);
        }
        if (verification) out_ << VERIFICATION;
        out_ << '\n';
    }

    // Ce que la passe de verification ajoute a sa ligne de la grille.
    static constexpr const char* VERIFICATION = "  (verification)";

    // Les sommets que l'etape a changes, apres debut ; faux s'il n'y en a pas.
    bool Changements(const Etat_du_calcul& etat, const char* debut) {
        // Serves twice: it chooses between debut and a comma before each vertex, and, still true
        // at the end, it tells the caller that nothing changed.
        bool premier = true;
        for (int v = 0; v < etat.n; ++v) {
            if (!etat.change[v]) continue;
            out_ << (premier ? debut : ", ") << nom_[v] << " : " << etat.distance[v];
            if (etat.precedent[v] >= 0) out_ << " (par " << nom_[etat.precedent[v]] << ")";
            premier = false;
        }
        return !premier;
    }

    int Largeur() const { return largeur_; }
    // L'etape qui a fixe l'arrivee (0 : pas d'arret).
    int Arret() const { return arret_; }
    int Dernier_numero() const { return numero_; }
    // Les colonnes qu'une ligne de la grille ajoute au-dela de ses cases (la
    // verification de Bellman-Ford, si elle a eu lieu).
    int Suffixe() const { return verification_ ? static_cast<int>(std::strlen(VERIFICATION)) : 0; }
    // To be set before the run that writes a grid: each row reads marge_ for its number, and the
    // heading written by the caller uses the same width.
    void Marge(int marge) { marge_ = marge; }

private:
    Mode mode_;
    int largeur_;
    int marge_ = 1;
    int numero_ = 0;
    bool verification_ = false;
    const int arrivee_;
    int arret_ = 0;
    bool relache_apres_l_arret_ = false;
    // Held by reference, like the stream: both must outlive this object.
    const Textes_des_sommets& nom_;
    std::ostream& out_;
};

}  // namespace

// The text of one cell, shared by the measuring run and the writing run so that their widths
// agree. A distance of 7 reached from a vertex named B gives 7(B); a vertex with no predecessor
// shows the distance alone, and one not reached yet gives a dash, its distance left unread.
std::string Case_d_etape(const Textes_des_sommets& nom, const Etat_du_calcul& etat, int v) {
    if (!etat.atteint[v]) return "-";
    std::string texte = std::to_string(etat.distance[v]);
    if (etat.precedent[v] >= 0) (texte += '(').append(nom[etat.precedent[v]]) += ')';
    return texte;
}

// Writes one lowering as a sum. With vertices A, C and B for i, j and k, ik = 4, kj = -6 and avant
// = 5, it gives: d(A,C) : d(A,B) + d(B,C) = 4 + (-6) = -2 < 5. The result is passed in rather than
// added here, because the calculation holds it at a floor and it can then differ from the sum.
// Without an earlier path, avant has no meaning and is not shown.
std::string Raison_de_la_baisse(const Textes_des_sommets& nom, int k, int i, int j, bool avant_chemin,
                                std::int64_t avant, std::int64_t ik, std::int64_t kj, std::int64_t nouvelle) {
    const auto terme = [](std::int64_t v) { return v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v); };
    std::string raison = "d(";
    raison.append(nom[i]).append(",").append(nom[j]).append(") : d(").append(nom[i]).append(",").append(nom[k]);
    raison.append(") + d(").append(nom[k]).append(",").append(nom[j]).append(") = ");
    raison += std::to_string(ik) + " + " + terme(kj) + " = " + std::to_string(nouvelle);
    return raison + (avant_chemin ? " < " + std::to_string(avant) + "." : ", aucun chemin avant.");
}

void Affiche_graphe(const Matrice& m, const Sommets& sommets, std::ostream& out, int ecran) {
    const int n = m.nb_sommets;
    const Textes_des_sommets nom(sommets);
    out << "Nombre de sommets : " << n << '\n';
    if (n <= 0) {
        out << "Le graphe n'a aucun sommet.\n";
    } else {
        const int marge = Colonnes_des_sommets(nom, n);
        // Starts from the widest name, so that the headings fit even when all weights are shorter.
        int large = marge;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (Est_arc(m, i, j)) large = std::max(large, Chiffres(m.matrice[i][j]));
        // Each column costs its width plus one space: 10 vertices with marge 2 and large 3 need 2
        // + 10 * 4 = 42 columns.
        if (marge + n * (large + 1) <= ecran) {
            out << std::setw(marge) << "";
            Ecrit_les_colonnes(out, nom, n, large);
            for (int i = 0; i < n; ++i) {
                Ecrit_a_droite(out, nom[i], marge);
                for (int j = 0; j < n; ++j) {
                    // setw holds for one output only, so it is set again for each cell, whether a
                    // weight or a dot follows.
                    out << ' ' << std::setw(large);
                    if (Est_arc(m, i, j))
                        out << m.matrice[i][j];
                    else
                        out << '.';
                }
                out << '\n';
            }
        } else if (Nombre_d_arcs(m) == 0) {
            out << "Aucun arc.\n";
        } else {
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    if (Est_arc(m, i, j)) out << nom[i] << " -> " << nom[j] << " : " << m.matrice[i][j] << '\n';
        }
    }
    out.flush();
}

void Affiche_chemins(const Matrice& m, const Sommets& sommets, int depart, const Chemins& chemins, std::ostream& out,
                     int arrivee) {
    const Textes_des_sommets nom(sommets);
    // Goes straight to out, so it has to come before anything is put in the buffer created next.
    Ecrit_circuit(nom, depart, chemins, out);
    Lignes_tamponnees lignes(out);
    // A negative arrivee runs through all vertices; otherwise the bounds are arrivee and arrivee +
    // 1, which gives a single turn.
    for (int v = arrivee < 0 ? 0 : arrivee; v < (arrivee < 0 ? m.nb_sommets : arrivee + 1); ++v) {
        lignes.Ajoute("Distance de ");
        lignes.Ajoute_sommet(nom[depart]);
        lignes.Ajoute(" a ");
        lignes.Ajoute_sommet(nom[v]);
        lignes.Ajoute(" : ");
        // Tested before atteint: Bellman-Ford also clears atteint for these vertices, which would
        // otherwise be reported as having no path at all.
        if (chemins.sans_minimum[v]) {
            lignes.Ajoute("pas de plus court chemin (circuit de poids negatif)\n");
            continue;
        }
        if (!chemins.atteint[v]) {
            lignes.Ajoute("aucun chemin\n");
            continue;
        }
        lignes.Ajoute_nombre(chemins.distance[v]);
        lignes.Ajoute(" (");
        // Le chemin lu a rebours, de precedent en precedent, comme le dessin le lit.
        int a_rebours[NB_SOMMETS_MAX];
        int nombre = 0;
        // The walk ends at the start, whose predecessor is -1, and the bound keeps it inside the
        // array. With precedent 4 -> 2 -> 0, a_rebours holds 4, 2, 0, and the loop below writes 0,
        // 2, 4.
        for (int s = v; s >= 0 && nombre < NB_SOMMETS_MAX; s = chemins.precedent[s]) a_rebours[nombre++] = s;
        for (int k = nombre - 1; k >= 0; --k) {
            lignes.Ajoute_sommet(nom[a_rebours[k]]);
            if (k > 0) lignes.Ajoute(" -> ");
        }
        lignes.Ajoute(")\n");
    }
    lignes.Vide();
    out.flush();
}

std::string Texte_du_chemin(const Textes_des_sommets& nom, const std::int32_t* sommets, int longueur) {
    std::string texte;
    for (int k = 0; k < longueur; ++k) texte.append(k > 0 ? " -> " : "").append(nom[sommets[k]]);
    return texte;
}

// Needs a circuit of at least one vertex. The list holds each vertex once, so the first is
// repeated to show the closure: A, D, B reads A -> D -> B -> A.
std::string Texte_du_circuit(const Textes_des_sommets& nom, int depart, const Chemins& chemins) {
    return "Circuit de poids negatif atteint depuis " + std::string(nom[depart]) + " : " +
           Texte_du_chemin(nom, chemins.circuit, chemins.longueur_du_circuit) + " -> " +
           std::string(nom[chemins.circuit[0]]) + " (poids " + std::to_string(chemins.poids_du_circuit) +
           ") ; les sommets qu'il atteint n'ont pas de plus court chemin.";
}

// Chooses the wording by how far the count went: an unfinished count is a lower bound and is
// announced as such. The last form assumes there is exactly one other path, so the caller must
// have excluded zero, as Affiche_chemins_egaux does.
std::string Titre_des_chemins_egaux(const Chemins_egaux& egaux) {
    if (!egaux.compte_entier)
        return "Au moins " + Decimal(egaux.autres) +
               " autres plus courts chemins, de meme distance (le compte s'arrete apres " +
               std::to_string(EGAUX_PARCOURS_MAX) + " arcs parcourus) :";
    if (Plus_grand(egaux.autres, 1)) return Decimal(egaux.autres) + " autres plus courts chemins, de meme distance :";
    return "Un autre plus court chemin, de meme distance :";
}

std::string Fin_des_chemins_egaux(const Chemins_egaux& egaux) {
    const auto montres = static_cast<std::uint32_t>(egaux.montres);
    // An empty text means that all counted paths are already listed, and the caller then writes no
    // line. Past this test the subtraction cannot fall below zero: 12 others with 5 shown leave 7.
    if (!Plus_grand(egaux.autres, montres)) return "";
    return "... et " + std::string(egaux.compte_entier ? "" : "au moins ") + Decimal(Moins(egaux.autres, montres)) +
           " de plus.";
}

void Affiche_chemins_egaux(const Sommets& sommets, const Chemins_egaux& egaux, std::ostream& out) {
    if (!Plus_grand(egaux.autres, 0)) return;
    const Textes_des_sommets nom(sommets);
    out << Titre_des_chemins_egaux(egaux) << '\n';
    for (int c = 0; c < egaux.montres; ++c)
        out << "  " << Texte_du_chemin(nom, egaux.sommets[c], egaux.longueur[c]) << '\n';
    const std::string fin = Fin_des_chemins_egaux(egaux);
    if (!fin.empty()) out << "  " << fin << '\n';
    out.flush();
}

// Builds the whole DOT text in memory. A null chemins gives the bare graph; otherwise nodes carry
// their distance and the arcs of the shown paths are blue, towards all vertices if arrivee is
// negative, towards that one alone if not.
std::string Dot_du_graphe(const Matrice& m, const Sommets& sommets, const Chemins* chemins, int depart, int arrivee) {
    const int n = m.nb_sommets;
    const Textes_des_sommets nom(sommets);
    // L'identifiant d'un noeud : son numero, ou son nom entre guillemets (un nom n'a ni
    // guillemet ni barre oblique inverse).
    const auto noeud = [&](int v) {
        const std::string texte(nom[v]);
        return sommets.Nommes() ? "\"" + texte + "\"" : texte;
    };
    // Les sommets dont l'arc d'arrivee est sur un chemin montre : tous ceux qui en ont un,
    // ou ceux du chemin vers arrivee seule.
    bool montre[NB_SOMMETS_MAX] = {};
    if (chemins) {
        if (arrivee < 0) {
            for (int v = 0; v < n; ++v) montre[v] = chemins->precedent[v] >= 0;
        } else {
            // Follows the predecessors back from arrivee and marks each vertex but the start,
            // which has no incoming path arc. With precedent 4 -> 2 -> 0, vertices 4 and 2 are
            // marked, so the arcs 2 -> 4 and 0 -> 2 turn blue.
            for (int v = arrivee; v >= 0 && chemins->precedent[v] >= 0; v = chemins->precedent[v]) montre[v] = true;
        }
    }
    // The test of chemins comes first, as this is also called for a bare graph, where the pointer
    // is null.
    const auto sur_un_chemin = [&](int i, int j) { return chemins && montre[j] && chemins->precedent[j] == i; };
    std::string texte = "digraph graphe {\n";
    for (int i = 0; i < n; ++i) {
        texte += "  " + noeud(i);
        if (!chemins) {
            texte += ";\n";
            continue;
        }
        // La distance sous le numero ; le depart plein (meme quand un circuit negatif
        // l'atteint), l'inatteignable grise, ce qu'un circuit negatif atteint en rouge.
        const std::int64_t distance = chemins->distance[i];
        const char* const DEPART = ", style=\"filled,bold\", fillcolor=lightblue";
        // The doubled backslash puts the two characters \n in the DOT text, which Graphviz reads
        // as a line break in the label. The quote opened here is closed by whichever branch
        // follows.
        texte += " [label=\"" + std::string(nom[i]) + "\\nd=";
        if (chemins->sans_minimum[i])
            texte += std::string("-inf\", color=red, fontcolor=red") + (i == depart ? DEPART : "");
        else if (i == depart)
            texte += std::string("0\"") + DEPART;
        else if (chemins->atteint[i])
            texte += std::to_string(distance) + "\"";
        else
            texte += "-\", color=grey60, fontcolor=grey60, style=dashed";
        texte += "];\n";
    }
    const char* const BLEU = ", color=blue, fontcolor=blue, penwidth=2.5";
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (!Est_arc(m, i, j)) continue;
            const std::int32_t poids = m.matrice[i][j];
            const std::string arc = "  " + noeud(i) + " -> " + noeud(j) + " [";
            // La longueur que lisent les outils de Graphviz (dijkstra), pour un poids
            // positif ou nul.
            const std::string longueur = poids >= 0 ? "len=" + std::to_string(poids) : "";
            // Deux arcs opposes de meme poids : une arete, dessinee une fois sans fleche et
            // etiquetee une fois ; l'arc retour reste dans le fichier, invisible, pour
            // dijkstra.
            if (i != j && Est_arc(m, j, i) && m.matrice[j][i] == poids) {
                // Both directions of the pair come by in these loops; the turn with i < j draws
                // the visible edge, and this one writes the hidden return arc.
                if (i > j) {
                    texte += arc + longueur + (longueur.empty() ? "" : ", ") + "style=invis];\n";
                    continue;
                }
                texte += arc + "label=\"" + std::to_string(poids) + "\"" + (longueur.empty() ? "" : ", " + longueur) +
                         ", dir=none";
                // The single edge stands for both arcs, so it is blue if a path takes either
                // direction.
                if (sur_un_chemin(i, j) || sur_un_chemin(j, i)) texte += BLEU;
                texte += "];\n";
                continue;
            }
            texte += arc + "label=\"" + std::to_string(poids) + "\"";
            if (!longueur.empty()) texte += ", " + longueur;
            // Deux arcs opposes de poids differents : chaque etiquette reliee au sien, pour
            // que leurs nombres ne se lisent pas comme un seul.
            if (i != j && Est_arc(m, j, i)) texte += ", decorate=true";
            if (sur_un_chemin(i, j)) texte += BLEU;
            texte += "];\n";
        }
    texte += "}\n";
    return texte;
}

// Runs the calculation itself and leaves its result in paires for the caller. For a graph without
// vertices it returns before that, and paires keeps what it held.
void Affiche_toutes_les_paires(const Matrice& m, const Sommets& sommets, Toutes_les_paires& paires, std::ostream& out,
                               int ecran) {
    const int n = m.nb_sommets;
    const Textes_des_sommets nom(sommets);
    if (n <= 0) {
        out << "Les distances n'ont pas ete calculees : le graphe n'a aucun sommet." << std::endl;
        return;
    }
    Distances_entre_toutes_les_paires(m, paires);
    out << "Distances entre toutes les paires (Floyd-Warshall ; - : aucun chemin";
    if (paires.circuit) out << " ; -inf : pas de plus court chemin, un circuit de poids negatif est sur le chemin";
    out << ") :\n";
    Lignes_tamponnees lignes(out);
    // Le texte de la case (i, j) dans texte ; rend sa longueur.
    const auto case_ = [&](int i, int j, char* texte) -> std::size_t {
        // Order matters: a pair without a path holds a distance of 0 that must not be printed, and
        // one crossed by a negative circuit has a number without meaning. Neither text gets a
        // terminating zero, so the returned length is what counts.
        if (!paires.chemin[i][j]) return texte[0] = '-', 1;
        if (paires.sans_minimum[i][j]) return std::memcpy(texte, "-inf", 4), 4;
        return Nombre(paires.distance[i][j], texte);
    };
    char texte[24];
    const int colonnes = Colonnes_des_sommets(nom, n);
    // Names set the least width, then the cells widen it. The cells are plain ASCII, so their byte
    // lengths are also their screen columns.
    std::size_t large = static_cast<std::size_t>(colonnes);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) large = std::max(large, case_(i, j, texte));
    const std::size_t marge = static_cast<std::size_t>(colonnes);
    // A negative ecran is brought to 0 before the conversion, since as an unsigned value it would
    // become huge and any grid would seem to fit. With 20 vertices, marge 2 and large 4, the need
    // is 2 + 20 * 5 = 102 columns.
    if (marge + static_cast<std::size_t>(n) * (large + 1) <= static_cast<std::size_t>(std::max(ecran, 0))) {
        lignes.Ajoute("", 0, marge);
        for (int j = 0; j < n; ++j) {
            lignes.Ajoute(" ");
            lignes.Ajoute_sommet(nom[j], static_cast<int>(large));
        }
        lignes.Ajoute("\n");
        for (int i = 0; i < n; ++i) {
            lignes.Ajoute_sommet(nom[i], static_cast<int>(marge));
            for (int j = 0; j < n; ++j) {
                lignes.Ajoute(" ");
                // case_ fills texte while the arguments are being evaluated, so the bytes are
                // ready when Ajoute copies them.
                lignes.Ajoute(texte, case_(i, j, texte), large);
            }
            lignes.Ajoute("\n");
        }
        // Takes the same buffer, which keeps this second grid after the first without an
        // intermediate Vide.
        Ecrit_les_predecesseurs(nom, n, paires, lignes);
    } else {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                lignes.Ajoute("De ");
                lignes.Ajoute_sommet(nom[i]);
                lignes.Ajoute(" a ");
                lignes.Ajoute_sommet(nom[j]);
                lignes.Ajoute(" : ");
                lignes.Ajoute(texte, case_(i, j, texte));
                // A vertex paired with itself outside any negative circuit has a distance but no
                // predecessor, and so no mention of one.
                if (paires.precedent[i][j] >= 0 && !paires.sans_minimum[i][j]) {
                    lignes.Ajoute(" (par ");
                    lignes.Ajoute_sommet(nom[paires.precedent[i][j]]);
                    lignes.Ajoute(")");
                }
                lignes.Ajoute("\n");
            }
    }
    lignes.Vide();
    out.flush();
}

// chemins must already hold the result for the same m and depart: it decides which algorithm is
// announced and supplies the circuit. rejeu is working space, overwritten by each of the two runs.
void Affiche_etapes(const Matrice& m, const Sommets& sommets, int depart, const Chemins& chemins, Chemins& rejeu,
                    std::ostream& out, int arrivee, int ecran) {
    const Textes_des_sommets nom(sommets);
    // Vers une seule arrivee, Dijkstra s'arrete quand il la fixe, comme un cours.
    const int arret = chemins.bellman_ford ? -1 : arrivee;
    Etapes_ecrites mesure(Etapes_ecrites::mesure, 2, nom, out, arret);
    Plus_courts_chemins_suivis(m, depart, rejeu, mesure);
    const int n = m.nb_sommets;
    const int marge = std::max(Chiffres(mesure.Dernier_numero()), 5);  // "Etape", "Passe"
    const int largeur = std::max(mesure.Largeur(), Colonnes_des_sommets(nom, n));
    // The verification suffix, 16 columns, counts too, or its row would overflow. With 6 vertices,
    // marge 5 and largeur 7, Bellman-Ford needs 5 + 6 * 8 + 16 = 69 columns.
    const bool en_grille = marge + n * (largeur + 1) + mesure.Suffixe() <= ecran;
    if (chemins.bellman_ford)
        out << "Etapes de Bellman-Ford depuis " << nom[depart]
            << " (un poids est negatif) : une passe sur tous les arcs par rang";
    else
        out << "Etapes de Dijkstra depuis " << nom[depart] << " : un sommet fixe par rang";
    if (en_grille) {
        out << " ; d(p) : distance d par p ; * : "
            << (chemins.bellman_ford ? "change a cette passe" : "fixe a cette etape")
            << (chemins.bellman_ford ? "" : " ; . : deja fixe") << " ; - : pas encore atteint.\n";
        out << std::setw(marge) << (chemins.bellman_ford ? "Passe" : "Etape");
        Ecrit_les_colonnes(out, nom, n, largeur);
    } else {
        out << ".\n";
    }
    // A new object rather than the first one reused: after measuring, that one may have its stop
    // already set and would ignore every step.
    Etapes_ecrites ecrites(en_grille ? Etapes_ecrites::grille : Etapes_ecrites::lignes, largeur, nom, out, arret);
    ecrites.Marge(marge);
    Plus_courts_chemins_suivis(m, depart, rejeu, ecrites);
    // Stays at 0 when the arrival cannot be reached, since Dijkstra never fixes it, and also under
    // Bellman-Ford, which was given no arrival to stop at.
    if (ecrites.Arret() > 0)
        out << "Arrivee " << nom[arrivee] << " fixee a l'etape " << ecrites.Arret()
            << " : le calcul s'arrete la (E apres L vers tous les sommets donne chaque etape).\n";
    Ecrit_circuit(nom, depart, chemins, out);
    out.flush();
}

namespace {

// Un terme negatif entre parentheses, comme un cours l'ecrit.

// Les etapes de Floyd-Warshall, en grilles (D(k) et P(k), les cases abaissees marquees,
// puis la raison de chaque baisse) ou, pour un grand graphe, en lignes (les cases
// abaissees seules). Mesure : rien n'est ecrit, Largeur() rend la plus large case.
class Etapes_des_paires : public Suivi_des_paires {
public:
    enum Mode { mesure, grilles, lignes };
    Etapes_des_paires(const Textes_des_sommets& nom, int n, Mode mode, int largeur, std::ostream& out)
        : nom_(nom), n_(n), mode_(mode), large_(largeur), out_(out) {}

    int Largeur() const { return large_; }

    void Depart(const Toutes_les_paires& etat) override {
        // In lines, only the changes are told, and there are none before the first step.
        if (mode_ == lignes) return;
        if (mode_ == grilles) out_ << "Au depart, les arcs :\n";
        Grilles(0, etat);
    }

    void Change(int, int i, int j, bool avant_chemin, std::int64_t avant, std::int64_t ik, std::int64_t kj) override {
        // Kept rather than written at once: the grids come before the reasons, and their stars
        // need the full list of the step. Etape then consumes the list.
        changes_.push_back({i, j, avant_chemin, avant, ik, kj});
    }

    void Etape(int k, const Toutes_les_paires& etat) override {
        if (mode_ != mesure) {
            // Numbered from 1, because 0 is the state before any step: the step of vertex 0
            // produces D(1) and P(1).
            out_ << "Etape " << k + 1 << ", par " << nom_[k];
            if (mode_ == lignes)
                Lignes(etat);
            else
                Grilles_et_raisons(k, etat);
        } else {
            Grilles(k + 1, etat);
        }
        // Emptied in all modes, after use, so that the next step does not mark or explain these
        // cells again.
        changes_.clear();
    }

private:
    // The values as they were when the cell was lowered. The state passed to Etape is the one
    // after the step, where the old distance is gone and, with a negative circuit, the two terms
    // may have changed as well.
    struct Baisse {
        int i, j;
        bool avant_chemin;
        std::int64_t avant, ik, kj;
    };

    // A linear search for each cell of both grids, bearable because grids are kept to small
    // graphs; the line mode does not call it.
    bool Abaisse(int i, int j) const {
        for (const auto& ch : changes_)
            if (ch.i == i && ch.j == j) return true;
        return false;
    }

    void Lignes(const Toutes_les_paires& etat) {
        if (changes_.empty()) out_ << " : aucune baisse";
        for (std::size_t c = 0; c < changes_.size(); ++c) {
            const Baisse& ch = changes_[c];
            // The predecessor can be used as an index without a test: a lowered cell copies the
            // one of (k, j), which is -1 only for (k, k) at distance 0, and adding 0 lowers
            // nothing.
            out_ << (c == 0 ? " : " : ", ") << "d(" << nom_[ch.i] << "," << nom_[ch.j]
                 << ") = " << etat.distance[ch.i][ch.j] << " (par " << nom_[etat.precedent[ch.i][ch.j]] << ")";
        }
        out_ << ".\n";
    }

    void Grilles_et_raisons(int k, const Toutes_les_paires& etat) {
        out_ << (changes_.empty() ? " : aucune baisse.\n" : " :\n");
        Grilles(k + 1, etat);
        for (const Baisse& ch : changes_)
            out_ << Raison_de_la_baisse(nom_, k, ch.i, ch.j, ch.avant_chemin, ch.avant, ch.ik, ch.kj,
                                        etat.distance[ch.i][ch.j])
                 << '\n';
    }

    // D(k) puis P(k), les cases abaissees a l'etape marquees d'une *.
    void Grilles(int k, const Toutes_les_paires& etat) {
        // Shows the number held at this point even on a negative circuit, as pairs without a
        // shortest path are marked only after the last step.
        const auto distance = [&](int i, int j) {
            return (etat.chemin[i][j] ? std::to_string(etat.distance[i][j]) : std::string("-")) +
                   (Abaisse(i, j) ? "*" : "");
        };
        const auto precedent = [&](int i, int j) {
            return (etat.precedent[i][j] >= 0 ? std::string(nom_[etat.precedent[i][j]]) : std::string("-")) +
                   (Abaisse(i, j) ? "*" : "");
        };
        const int marge = std::max(Colonnes_des_sommets(nom_, n_), 5);  // "D(10)"
        // The two lambdas have different types; std::function lets one array hold them and one
        // loop draw both grids.
        const std::function<std::string(int, int)> grilles[] = {distance, precedent};
        for (int g = 0; g < 2; ++g) {
            const auto& texte = grilles[g];
            // Keeps the widest cell over all steps and both grids, stars included, so that a
            // single width serves the whole trace.
            if (mode_ == mesure) {
                for (int i = 0; i < n_; ++i)
                    for (int j = 0; j < n_; ++j) large_ = std::max(large_, Colonnes_du_texte(texte(i, j)));
                continue;
            }
            const std::string titre = (g == 0 ? "D(" : "P(") + std::to_string(k) + ")";
            // The number of spaces is unsigned, so the title must not be longer than marge; 5
            // columns are enough for k up to 99.
            out_ << titre << std::string(static_cast<std::size_t>(marge) - titre.size(), ' ');
            Ecrit_les_colonnes(out_, nom_, n_, large_);
            for (int i = 0; i < n_; ++i) {
                Ecrit_a_droite(out_, nom_[i], marge);
                for (int j = 0; j < n_; ++j) {
                    out_ << ' ';
                    Ecrit_a_droite(out_, texte(i, j), large_);
                }
                out_ << '\n';
            }
        }
    }

    const Textes_des_sommets& nom_;
    const int n_;
    const Mode mode_;
    int large_;
    std::ostream& out_;
    std::vector<Baisse> changes_;
};

}  // namespace

void Affiche_etapes_des_paires(const Matrice& m, const Sommets& sommets, Toutes_les_paires& rejeu, std::ostream& out,
                               int ecran) {
    const int n = m.nb_sommets;
    const Textes_des_sommets nom(sommets);
    // En grilles jusqu'a ETAPES_EN_GRILLES_MAX sommets (plus, elles passeraient un ecran a
    // chaque etape), si elles tiennent en ecran colonnes.
    Etapes_des_paires mesure(nom, n, Etapes_des_paires::mesure, Colonnes_des_sommets(nom, n), out);
    // Above the limit, lines are certain, so the measuring run is spared; largeur then stays at
    // the width of the names, which the line mode does not use.
    if (n <= ETAPES_EN_GRILLES_MAX) Distances_entre_toutes_les_paires_suivies(m, rejeu, mesure);
    const int largeur = mesure.Largeur();
    const bool en_grilles =
        n <= ETAPES_EN_GRILLES_MAX && std::max(Colonnes_des_sommets(nom, n), 5) + n * (largeur + 1) <= ecran;
    out << "Etapes de Floyd-Warshall : a l'etape de chaque sommet, les chemins peuvent passer par lui"
        << (en_grilles ? " ; D : les distances, P : les predecesseurs ; * : abaisse a cette etape ; - : aucun.\n"
                       : " ; les distances abaissees, et leur predecesseur.\n");
    // The second run starts again from m and rebuilds rejeu in full, so nothing from the measuring
    // run affects it.
    Etapes_des_paires etapes(nom, n, en_grilles ? Etapes_des_paires::grilles : Etapes_des_paires::lignes, largeur, out);
    Distances_entre_toutes_les_paires_suivies(m, rejeu, etapes);
    // Read after the run, because circuit is set only once all the steps are done.
    if (rejeu.circuit)
        out << "Un circuit de poids negatif : les paires qu'il relie n'ont pas de plus court chemin (-inf dans D).\n";
    out.flush();
}
