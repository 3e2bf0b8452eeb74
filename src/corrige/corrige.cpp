/*
 * Builds the whole answer sheet of a graph as one Document: the arcs first, then the results of L
 * and of D when they were calculated. The results are read from the structures given by the
 * caller, but the steps are not stored there: each algorithm is run again into separate memory,
 * with an observer that receives every step. For L the observer collects table rows that are
 * written after the run; for D it writes into the document while the run goes on, so the order of
 * the calls is the order of the text.
 */
#include "corrige/corrige.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "graphe/arcs.h"
#include "graphe/representations.h"

namespace {

using Ligne = Document::Ligne;

// Le chemin de chemins vers v, de precedent en precedent.
std::string Chemin_vers(const Textes_des_sommets& nom, const Chemins& chemins, int v) {
    // The walk starts at v and stops at a negative predecessor, so the vertices come out last to
    // first and are then reversed: with precedent[4] = 2, precedent[2] = 0 and precedent[0] = -1,
    // the array holds 4, 2, 0 and becomes 0, 2, 4. The bound on nombre keeps the walk inside the
    // array even if the predecessors formed a loop.
    std::int32_t a_rebours[NB_SOMMETS_MAX];
    int nombre = 0;
    for (int s = v; s >= 0 && nombre < NB_SOMMETS_MAX; s = chemins.precedent[s]) a_rebours[nombre++] = s;
    std::reverse(a_rebours, a_rebours + nombre);
    return Texte_du_chemin(nom, a_rebours, nombre);
}

// Gives n + 1 cells, the corner then one name per vertex; the rows placed under it must have the
// same count.
Ligne Tete_des_sommets(const Textes_des_sommets& nom, int n, std::string coin) {
    Ligne tete{std::move(coin)};
    for (int v = 0; v < n; ++v) tete.emplace_back(nom[v]);
    return tete;
}

void Le_graphe(const Calculs_du_corrige& c, const Textes_des_sommets& nom, Document& doc) {
    const Matrice& m = *c.m;
    const int n = m.nb_sommets;
    std::string sommets;
    for (int v = 0; v < n; ++v) sommets.append(v > 0 ? ", " : "").append(nom[v]);
    // Without vertices there is nothing to list, so the section ends before the title and the
    // table of arcs.
    if (n == 0) {
        doc.Paragraphe(c.non_oriente ? "Graphe non oriente sans sommet." : "Graphe oriente sans sommet.");
        return;
    }
    const int arcs = c.non_oriente ? Nombre_d_aretes(m) : Nombre_d_arcs(m);
    doc.Paragraphe(std::string(c.non_oriente ? "Graphe non oriente" : "Graphe oriente") + " de " + std::to_string(n) +
                   (n == 1 ? " sommet (" : " sommets (") + sommets + "), " + std::to_string(arcs) +
                   (c.non_oriente ? (arcs == 1 ? " arete" : " aretes") : (arcs == 1 ? " arc" : " arcs")) +
                   (c.non_oriente ? " : chaque arete vaut dans les deux sens." : "."));
    doc.Titre(1, c.non_oriente ? "Les aretes" : "Les arcs");
    std::vector<Ligne> lignes;
    // For an undirected graph j starts at i, so the edge between 1 and 3 is listed once, as (1,
    // 3), and a loop on a vertex is still listed. A directed graph needs the full square, since
    // (1, 3) and (3, 1) are different arcs.
    for (int i = 0; i < n; ++i)
        for (int j = c.non_oriente ? i : 0; j < n; ++j)
            if (Est_arc(m, i, j))
                lignes.push_back({std::string(nom[i]), std::string(nom[j]), std::to_string(m.matrice[i][j])});
    if (lignes.empty())
        doc.Paragraphe(c.non_oriente ? "Aucune arete." : "Aucun arc.");
    else
        doc.Tableau(c.non_oriente ? Ligne{"Sommet", "Sommet", "Poids"} : Ligne{"Depart", "Arrivee", "Poids"}, lignes,
                    "llr");
}

// Les etapes de L en tableau : une ligne par sommet fixe (Dijkstra, jusqu'a l'arrivee
// s'il y en a une) ou par passe (Bellman-Ford).
class Etapes_en_tableau : public Suivi_du_calcul {
public:
    // An arrivee of -1 matches no vertex, so the rows then go on to the end of the calculation.
    Etapes_en_tableau(const Textes_des_sommets& nom, int arrivee) : nom_(nom), arrivee_(arrivee) {}

    void Fixe(int numero, int sommet, const Etat_du_calcul& etat) override {
        // arret_ is 0 as long as the arrival has not been fixed, which relies on steps numbered
        // from 1. The number is noted before the row is built and tested only at the next call, so
        // the arrival's own row is kept and the later ones are dropped.
        if (arret_ > 0) return;
        if (sommet == arrivee_) arret_ = numero;
        Ligne ligne{std::to_string(numero), std::string(nom_[sommet])};
        for (int v = 0; v < etat.n; ++v)
            ligne.push_back((etat.fixe[v] ? std::string(".") : Case_d_etape(nom_, etat, v)) + (v == sommet ? "*" : ""));
        lignes_.push_back(std::move(ligne));
    }
    void Relache(const Etat_du_calcul&) override {}
    // The row has n + 1 cells, number then vertices, where a row of Fixe has n + 2 because it also
    // names the fixed vertex. The verification pass gets a row like the others, marked in its
    // first cell.
    void Passe(int numero, bool verification, const Etat_du_calcul& etat) override {
        Ligne ligne{std::to_string(numero) + (verification ? " (verification)" : "")};
        for (int v = 0; v < etat.n; ++v) ligne.push_back(Case_d_etape(nom_, etat, v) + (etat.change[v] ? "*" : ""));
        lignes_.push_back(std::move(ligne));
    }

    const std::vector<Ligne>& Lignes() const { return lignes_; }
    int Arret() const { return arret_; }

private:
    // Held by reference: the names must outlive this object.
    const Textes_des_sommets& nom_;
    const int arrivee_;
    int arret_ = 0;
    std::vector<Ligne> lignes_;
};

// Needs c.chemins and c.rejeu to be set and c.depart to be a valid index; Corrige checks the
// pointers and the sign of depart before calling.
void Le_lancement(const Calculs_du_corrige& c, const Textes_des_sommets& nom, Document& doc) {
    const Matrice& m = *c.m;
    const Chemins& chemins = *c.chemins;
    const int n = m.nb_sommets;
    doc.Titre(1, "Plus courts chemins depuis " + std::string(nom[c.depart]) +
                     (c.arrivee >= 0 ? " vers " + std::string(nom[c.arrivee]) : ""));
    doc.Paragraphe(chemins.bellman_ford ? "Par Bellman-Ford : un poids est negatif."
                                        : "Par Dijkstra : aucun poids n'est negatif.");
    if (chemins.longueur_du_circuit > 0) doc.Paragraphe(Texte_du_circuit(nom, c.depart, chemins));
    std::vector<Ligne> lignes;
    // One loop serves both cases: with arrivee = -1 it covers 0 to n - 1, with arrivee = 3 it runs
    // from 3 to below 4 and gives a single row.
    for (int v = c.arrivee < 0 ? 0 : c.arrivee; v < (c.arrivee < 0 ? n : c.arrivee + 1); ++v) {
        // This case is tested first, so that no distance is printed and no predecessors are
        // followed for a vertex that has no shortest path.
        if (chemins.sans_minimum[v])
            lignes.push_back({std::string(nom[v]), "pas de plus court chemin", "(circuit de poids negatif)"});
        else if (!chemins.atteint[v])
            lignes.push_back({std::string(nom[v]), "aucun chemin", ""});
        else
            lignes.push_back({std::string(nom[v]), std::to_string(chemins.distance[v]), Chemin_vers(nom, chemins, v)});
    }
    doc.Tableau({"Arrivee", "Distance", "Chemin"}, lignes, "lrl");
    // egaux may be null, and the list is written only if at least one other path exists. The list
    // holds the montres paths kept in e, then a closing item when Fin_des_chemins_egaux has
    // something to say.
    if (c.arrivee >= 0 && c.egaux && Plus_grand(c.egaux->autres, 0)) {
        const Chemins_egaux& e = *c.egaux;
        doc.Paragraphe(Titre_des_chemins_egaux(e));
        std::vector<std::string> autres;
        for (int k = 0; k < e.montres; ++k) autres.push_back(Texte_du_chemin(nom, e.sommets[k], e.longueur[k]));
        if (!Fin_des_chemins_egaux(e).empty()) autres.push_back(Fin_des_chemins_egaux(e));
        doc.Liste(autres);
    }
    // Les etapes, refaites a l'identique.
    Etapes_en_tableau etapes(nom, chemins.bellman_ford ? -1 : c.arrivee);
    // The observer is filled during this call, so Lignes() and Arret() are read only after it. The
    // results go to *c.rejeu, which leaves *c.chemins as it was. The titles below follow
    // chemins.bellman_ford, so the replay must run on the same matrix and departure as the first
    // calculation.
    Plus_courts_chemins_suivis(m, c.depart, *c.rejeu, etapes);
    if (chemins.bellman_ford) {
        doc.Titre(2, "Etapes de Bellman-Ford");
        doc.Paragraphe(
            "Une passe sur tous les arcs par ligne, puis la verification ; d(p) : distance d par p ; "
            "* : abaisse a cette passe ; - : pas encore atteint.");
        doc.Tableau(Tete_des_sommets(nom, n, "Passe"), etapes.Lignes());
    } else {
        doc.Titre(2, "Etapes de Dijkstra");
        doc.Paragraphe(
            "Un sommet fixe par ligne ; d(p) : distance d par p ; * : fixe a cette etape ; . : deja fixe ; "
            "- : pas encore atteint.");
        Ligne tete = Tete_des_sommets(nom, n, "Etape");
        // Matches the rows of Fixe, where the vertex name follows the number. With 3 vertices the
        // head has 5 cells and the alignment is "llrrr"; if the two lengths differed, Tableau
        // would fall back to its default alignment.
        tete.insert(tete.begin() + 1, "Fixe");
        doc.Tableau(tete, etapes.Lignes(), "ll" + std::string(static_cast<std::size_t>(n), 'r'));
        // A positive value means that an arrival was given and fixed, so c.arrivee is a valid
        // index here.
        if (etapes.Arret() > 0)
            doc.Paragraphe("Arrivee " + std::string(nom[c.arrivee]) + " fixee a l'etape " +
                           std::to_string(etapes.Arret()) + " : le calcul s'arrete la.");
    }
}

// Row i of D or of P, depending on distances. In D a missing path is tested before a missing
// minimum, so "-" wins over "-inf"; in P a missing minimum gives "?" whatever the predecessor.
// abaissees lists the cells to star, and null means no star at all, as for the final matrices.
Ligne Ligne_de_paires(const Textes_des_sommets& nom, int n, int i, const Toutes_les_paires& p, bool distances,
                      const std::vector<std::pair<int, int>>* abaissees = nullptr) {
    Ligne ligne{std::string(nom[i])};
    for (int j = 0; j < n; ++j) {
        std::string texte;
        if (distances)
            texte = !p.chemin[i][j] ? "-" : p.sans_minimum[i][j] ? "-inf" : std::to_string(p.distance[i][j]);
        else
            texte = p.sans_minimum[i][j] ? "?" : p.precedent[i][j] >= 0 ? std::string(nom[p.precedent[i][j]]) : "-";
        if (abaissees && std::find(abaissees->begin(), abaissees->end(), std::pair{i, j}) != abaissees->end())
            texte += "*";
        ligne.push_back(std::move(texte));
    }
    return ligne;
}

// Les etapes de Floyd-Warshall : D(k) et P(k), les cases abaissees marquees, puis la
// raison de chaque baisse ; pour un grand graphe, les baisses seules.
class Etapes_des_paires_en_tableaux : public Suivi_des_paires {
public:
    Etapes_des_paires_en_tableaux(const Textes_des_sommets& nom, int n, Document& doc)
        : nom_(nom), n_(n), matrices_(n <= CORRIGE_MATRICES_D_ETAPES_MAX), doc_(doc) {}

    // No drop has been recorded yet, so these first matrices carry no star.
    void Depart(const Toutes_les_paires& etat) override {
        if (!matrices_) return;
        doc_.Titre(3, "Au depart, les arcs : D(0) et P(0)");
        Matrices(0, etat);
    }
    // Drops are only stored here: their text must come after the title and matrices of the step,
    // and the long form quotes the distance as it stands when the step ends.
    void Change(int, int i, int j, bool avant_chemin, std::int64_t avant, std::int64_t ik, std::int64_t kj) override {
        baisses_.push_back({i, j, avant_chemin, avant, ik, kj});
        abaissees_.emplace_back(i, j);
    }
    // Called once the drops of vertex k have been recorded. k counts from 0 while the text counts
    // from 1: k = 0 gives "Etape 1" with D(1) and P(1), as D(0) is the starting state.
    void Etape(int k, const Toutes_les_paires& etat) override {
        doc_.Titre(3, "Etape " + std::to_string(k + 1) + ", par " + std::string(nom_[k]));
        if (matrices_) Matrices(k + 1, etat);
        std::vector<std::string> raisons;
        for (const Baisse& b : baisses_) {
            if (matrices_)
                raisons.push_back(Raison_de_la_baisse(nom_, k, b.i, b.j, b.avant_chemin, b.avant, b.ik, b.kj,
                                                      etat.distance[b.i][b.j]));
            else
                raisons.push_back("d(" + std::string(nom_[b.i]) + "," + std::string(nom_[b.j]) +
                                  ") = " + std::to_string(etat.distance[b.i][b.j]) + " (par " +
                                  std::string(nom_[etat.precedent[b.i][b.j]]) + ")");
        }
        if (raisons.empty())
            doc_.Paragraphe("Aucune baisse.");
        else
            doc_.Liste(raisons);
        // Both lists describe the same drops and are emptied together; otherwise the next step
        // would repeat these reasons and star these cells again.
        baisses_.clear();
        abaissees_.clear();
    }

private:
    // What Raison_de_la_baisse needs besides the final distance, which is read from the state at
    // the end of the step.
    struct Baisse {
        int i, j;
        bool avant_chemin;
        std::int64_t avant, ik, kj;
    };

    void Matrices(int k, const Toutes_les_paires& etat) {
        for (const bool distances : {true, false}) {
            std::vector<Ligne> lignes;
            for (int i = 0; i < n_; ++i) lignes.push_back(Ligne_de_paires(nom_, n_, i, etat, distances, &abaissees_));
            doc_.Tableau(Tete_des_sommets(nom_, n_, (distances ? "D(" : "P(") + std::to_string(k) + ")"), lignes);
        }
    }

    const Textes_des_sommets& nom_;
    const int n_;
    const bool matrices_;
    // The document being built, written to directly during the calculation.
    Document& doc_;
    std::vector<Baisse> baisses_;
    // The pairs of baisses_ again, in the form that Ligne_de_paires searches.
    std::vector<std::pair<int, int>> abaissees_;
};

// The final matrices come from c.paires and are written first; the steps then come from a second
// run.
void Les_paires(const Calculs_du_corrige& c, const Textes_des_sommets& nom, Document& doc) {
    const int n = c.m->nb_sommets;
    const Toutes_les_paires& p = *c.paires;
    doc.Titre(1, "Distances entre toutes les paires (Floyd-Warshall)");
    doc.Paragraphe(
        std::string("Ligne i, colonne j : la distance de i a j ; - : aucun chemin") +
        (p.circuit ? " ; -inf : pas de plus court chemin, un circuit de poids negatif est sur le chemin." : "."));
    std::vector<Ligne> distances, predecesseurs;
    for (int i = 0; i < n; ++i) {
        distances.push_back(Ligne_de_paires(nom, n, i, p, true));
        predecesseurs.push_back(Ligne_de_paires(nom, n, i, p, false));
    }
    doc.Tableau(Tete_des_sommets(nom, n, "D"), distances);
    doc.Titre(2, "Predecesseurs");
    doc.Paragraphe(std::string("Ligne i, colonne j : le sommet avant j sur le chemin de i a j ; - : aucun") +
                   (p.circuit ? " ; ? : pas de plus court chemin." : "."));
    doc.Tableau(Tete_des_sommets(nom, n, "P"), predecesseurs);
    doc.Titre(2, "Etapes de Floyd-Warshall");
    doc.Paragraphe(n <= CORRIGE_MATRICES_D_ETAPES_MAX
                       ? "A l'etape de chaque sommet, les chemins peuvent passer par lui ; D : les distances, P : les "
                         "predecesseurs ; * : abaisse a cette etape ; - : aucun."
                       : "A l'etape de chaque sommet, les chemins peuvent passer par lui ; les distances abaissees, et "
                         "leur predecesseur.");
    Etapes_des_paires_en_tableaux etapes(nom, n, doc);
    // This call writes the title, tables and reasons of each step into doc, so the section title
    // and the legend must already be there, and whatever follows it lands after the last step. The
    // run works in *c.rejeu_des_paires, apart from p.
    Distances_entre_toutes_les_paires_suivies(*c.m, *c.rejeu_des_paires, etapes);
    if (p.circuit)
        doc.Paragraphe(
            "Un circuit de poids negatif : les paires qu'il relie n'ont pas de plus court chemin (-inf dans D).");
}

}  // namespace

// m and sommets are read without a test and must be set. The other pointers are optional: a
// section appears only if both its results and its replay memory are given. A graph without
// vertices gets neither section.
std::string Corrige(const Calculs_du_corrige& calculs, Langage langage) {
    const Textes_des_sommets nom(*calculs.sommets);
    Document doc(langage, "Corrige : graphe de " + calculs.fichier);
    Le_graphe(calculs, nom, doc);
    if (calculs.m->nb_sommets > 0 && calculs.depart >= 0 && calculs.chemins && calculs.rejeu)
        Le_lancement(calculs, nom, doc);
    if (calculs.m->nb_sommets > 0 && calculs.paires && calculs.rejeu_des_paires) Les_paires(calculs, nom, doc);
    // Shown only when neither L nor D has been run, so that the document does not end without
    // explanation after the arcs.
    if (calculs.depart < 0 && !calculs.paires)
        doc.Paragraphe(
            "Rien n'a ete calcule depuis le chargement : L donne les plus courts chemins d'un sommet, D les "
            "distances entre toutes les paires.");
    return doc.Texte();
}
