#include "format.h"
#include "verifications.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "lectures.h"
#include "chargement.h"
#include "entier.h"
#include "noyaux.h"
#include "plus_courts_chemins.h"
#include "programme.h"
#include "representations.h"

namespace {

// Lecture de reference d'un fichier de graphe, ecrite a part et sans souci de
// vitesse : un indice qui avance dans le texte entier.
struct Reference {
    bool valide = false;
    Matrice m{};
    std::string raison;
    bool fixe[NB_SOMMETS_MAX][NB_SOMMETS_MAX]{};  // les cases que le fichier a ecrites
};

// Entier formate a partir de t[i] : blancs (chaque fin de ligne compte dans ligne),
// signe, chiffres. i passe le signe (invalide, fin) et les chiffres (entier, hors_limites).
Lecture Entier_de_reference(const std::string& t, std::size_t& i, std::int64_t& ligne, long long& v) {
    const std::string blancs = " \t\n\v\f\r";
    while (i < t.size() && blancs.find(t[i]) != std::string::npos)
        if (t[i++] == '\n') ++ligne;
    const bool negatif = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i == t.size()) return Lecture::fin;
    std::size_t k = i;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
    if (k == i) return Lecture::invalide;
    std::string chiffres = t.substr(i, k - i);
    i = k;
    chiffres.erase(0, std::min(chiffres.find_first_not_of('0'), chiffres.size() - 1));
    v = chiffres.size() > 10 ? 1LL << 40 : std::stoll(chiffres);
    if (negatif) v = -v;
    return v < -2147483648LL || v > 2147483647LL ? Lecture::hors_limites : Lecture::entier;
}

class Lecteur_de_reference {
public:
    // Lit texte a partir de l'octet debut.
    Lecteur_de_reference(const std::string& texte, std::size_t debut) : t_(texte), i_(debut) {}

    // Entier suivant dans v ; sinon la raison de l'echec dans raison.
    bool Suivant(long long& v, std::string& raison) {
        switch (Entier_de_reference(t_, i_, ligne_, v)) {
            case Lecture::entier:
                return true;
            case Lecture::fin:
                raison = "fin du fichier avant le -1 final.";
                return false;
            case Lecture::invalide:
                raison = Ligne() + "entier attendu.";
                return false;
            case Lecture::hors_limites:
                raison = Ligne() + "entier hors de -2147483648 a 2147483647.";
                return false;
        }
        return false;
    }

    // La ligne ou commence le dernier entier lu.
    std::string Ligne() const { return "ligne " + std::to_string(ligne_) + ", "; }

private:
    const std::string& t_;
    std::size_t i_;
    std::int64_t ligne_ = 1;
};

Reference Lecture_de_reference(const std::string& texte, const Matrice& initial) {
    Reference r;
    r.m = initial;
    if (texte.rfind(std::string("\xFF\xFE\0\0", 4), 0) == 0 || texte.rfind(std::string("\0\0\xFE\xFF", 4), 0) == 0) {
        r.raison = "fichier en UTF-32 ; il doit etre en ASCII ou en UTF-8.";
        return r;
    }
    if (texte.rfind("\xFF\xFE", 0) == 0 || texte.rfind("\xFE\xFF", 0) == 0) {
        r.raison = "fichier en UTF-16 ; il doit etre en ASCII ou en UTF-8.";
        return r;
    }
    Lecteur_de_reference lecteur(texte, texte.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0);
    long long n, depart, arrivee, valeur;
    if (!lecteur.Suivant(n, r.raison)) return r;
    if (n > 100) {
        r.raison = lecteur.Ligne() + std::to_string(n) + " sommets (au plus 100).";
        return r;
    }
    r.m.nb_sommets = static_cast<std::int32_t>(n);
    for (long long i = 0; i < n; ++i) r.m.matrice[i][i] = 0, r.fixe[i][i] = true;
    const auto hors = [&](long long s) {
        if (s >= 0 && s <= 99) return false;
        r.raison = lecteur.Ligne() + "sommet " + std::to_string(s) + " hors de 0 a 99.";
        return true;
    };
    for (;;) {
        if (!lecteur.Suivant(depart, r.raison)) return r;
        if (depart == -1) break;
        if (hors(depart) || !lecteur.Suivant(arrivee, r.raison) || hors(arrivee) ||
            !lecteur.Suivant(valeur, r.raison))
            return r;
        r.m.matrice[depart][arrivee] = static_cast<std::int32_t>(valeur);
        r.fixe[depart][arrivee] = true;
    }
    r.valide = true;
    return r;
}

// Un graphe dont chaque case a sa propre valeur : toute ecriture de trop se voit.
Matrice Graphe_present() {
    Matrice m = Matrice_vide(37);
    for (int i = 0; i < NB_SOMMETS_MAX; ++i)
        for (int j = 0; j < NB_SOMMETS_MAX; ++j) m.matrice[i][j] = 1000 * i + j + 1;
    return m;
}

// Le dossier de travail du dialogue : un graphe valide, un invalide, un fichier vide et
// un dossier (contenu nul).
struct Fichier_du_dossier {
    const char* nom;
    const char* contenu;
};
const Fichier_du_dossier FICHIERS[] = {
    {"graphe.txt", "3\n0 1 4\n1 2 7\n-1\n"},
    {"faux.txt", "3\n0 1 4\n1 250 7\n-1\n"},
    {"vide.txt", ""},
    {"dossier", nullptr},
};

// Le dossier du dialogue tel que la reference le voit : chaque fichier par son nom, et
// son contenu (nullptr : un dossier).
using Dossier_de_reference = std::map<std::string, const char*>;

// Les fichiers que la reference a vu sauvegarder : leur texte, et le graphe qu'ils
// doivent redonner a un programme qui demarre (sauf en DOT).
struct Sauvegarde_de_reference {
    std::string texte;
    Matrice m;
    bool dot;
};

struct Etat_de_reference {
    bool complet = false;
    Dossier_de_reference dossier;
    std::map<std::string, Sauvegarde_de_reference> sauves;
};

std::string Texte_de(const Etat_de_reference& etat, const std::string& nom) {
    const auto sauve = etat.sauves.find(nom);
    if (sauve != etat.sauves.end()) return sauve->second.texte;
    return etat.dossier.at(nom);
}

bool Arc(const Matrice& m, int i, int j) { return m.matrice[i][j] != -1 && !(i == j && m.matrice[i][j] == 0); }

// Ce que le chargement du nom donne a m, et son message ("" s'il n'y en a pas).
std::string Chargement_de_reference(const std::string& nom, Matrice& m, const Etat_de_reference& etat) {
    if (etat.complet && nom.find('\0') != std::string::npos)
        return "Le graphe n'a pas ete charge : le nom contient un octet nul.\n";
    const auto f = etat.dossier.find(nom);
    if (f == etat.dossier.end() || f->second == nullptr) return "Le fichier est introuvable.\n";
    const Reference r = Lecture_de_reference(Texte_de(etat, nom), m);
    if (!r.valide) return "Le graphe n'a pas ete charge : " + r.raison + "\n";
    int gardes = 0;
    for (int i = 0; i < NB_SOMMETS_MAX; ++i)
        for (int j = 0; j < NB_SOMMETS_MAX; ++j) gardes += Arc(m, i, j) && !r.fixe[i][j];
    m = r.m;
    if (!etat.complet || gardes == 0) return "";
    return "Arcs du graphe precedent gardes (le fichier ne les fixe pas) : " + std::to_string(gardes) +
           ". Pour repartir d'un graphe vide, relancer le programme ou les mettre a -1 en tete du fichier.\n";
}

std::string Nombre(long long v, std::size_t largeur) {
    std::string t = std::to_string(v);
    return std::string(largeur > t.size() ? largeur - t.size() : 0, ' ') + t;
}

// L'entree A : la grille si elle tient en 80 colonnes, sinon la liste des arcs.
std::string Affichage_de_reference(const Matrice& m) {
    const int n = m.nb_sommets;
    std::string t = "Nombre de sommets : " + std::to_string(n) + "\n";
    if (n <= 0) {
        t += "Le graphe n'a aucun sommet.\n";
    } else {
        const std::size_t marge = std::to_string(n - 1).size();
        std::size_t large = marge;
        std::string liste;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (Arc(m, i, j)) {
                    large = std::max(large, std::to_string(m.matrice[i][j]).size());
                    liste += std::to_string(i) + " -> " + std::to_string(j) + " : " + std::to_string(m.matrice[i][j]) + "\n";
                }
        if (marge + static_cast<std::size_t>(n) * (large + 1) <= 80) {
            t += std::string(marge, ' ');
            for (int j = 0; j < n; ++j) t += " " + Nombre(j, large);
            t += "\n";
            for (int i = 0; i < n; ++i) {
                t += Nombre(i, marge);
                for (int j = 0; j < n; ++j) t += " " + (Arc(m, i, j) ? Nombre(m.matrice[i][j], large) : std::string(large - 1, ' ') + ".");
                t += "\n";
            }
        } else {
            t += liste.empty() ? "Aucun arc.\n" : liste;
        }
    }
    int hors = 0;
    for (int i = 0; i < NB_SOMMETS_MAX; ++i)
        for (int j = 0; j < NB_SOMMETS_MAX; ++j) hors += (i >= std::max(n, 0) || j >= std::max(n, 0)) && m.matrice[i][j] != -1;
    if (hors == 1) t += "1 case hors des sommets en usage ne vaut pas -1 : elle est gardee et sauvegardee.\n";
    if (hors > 1) t += std::to_string(hors) + " cases hors des sommets en usage ne valent pas -1 : elles sont gardees et sauvegardees.\n";
    return t;
}

// L'entree L depuis depart : ses refus, ou les chemins de reference.
std::string Lancement_de_reference(const Matrice& m, long long depart) {
    const std::string pas = "L'algorithme n'a pas ete lance : ";
    const int n = m.nb_sommets;
    if (n <= 0) return pas + "le graphe n'a aucun sommet.\n";
    if (depart < 0 || depart >= n)
        return pas + "le sommet " + std::to_string(depart) + " n'est pas entre 0 et " + std::to_string(n - 1) + ".\n";
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (m.matrice[i][j] < -1)
                return pas + "l'arc de " + std::to_string(i) + " a " + std::to_string(j) + " a le poids " +
                       std::to_string(m.matrice[i][j]) + " ; les poids doivent etre positifs ou nuls.\n";
    return Chemins_de_reference(m, static_cast<int>(depart));
}

// Sortie de reference du dialogue sur entree e, dans le dossier de l'etat ; m : le
// graphe, charge a mesure. A la fin, i est le premier octet que le dialogue n'a pas lu.
std::string Dialogue_de_reference(const std::string& e, Matrice& m, Etat_de_reference& etat, std::size_t& i) {
    i = 0;
    const auto passe_la_ligne = [&] {
        const std::size_t n = e.find('\n', i);
        i = n == std::string::npos ? e.size() : n + 1;
    };
    // Une ligne d'au plus 254 octets, fin de ligne comprise ; faux a la fin de l'entree.
    const auto ligne = [&](std::string& lue) {
        if (i == e.size()) return false;
        lue = e.substr(i, 254);
        lue = lue.substr(0, lue.find('\n') == std::string::npos ? lue.size() : lue.find('\n') + 1);
        i += lue.size();
        if (lue.back() == '\n') lue.pop_back();
        return true;
    };
    // Apres une ligne de 254 octets, sa fin est lue ; vrai si elle en avait de plus.
    const auto reste = [&](const std::string& lue) {
        if (lue.size() < 254 || i == e.size()) return false;
        const bool plus = e[i] != '\n';
        passe_la_ligne();
        return plus;
    };
    std::string sortie = ECRAN_MENU;
    for (;;) {
        // Premier caractere d'une ligne qui est une touche, dans l'une ou l'autre casse.
        char touche = 0;
        while (touche == 0) {
            if (i == e.size()) return sortie;
            const char c = e[i++];
            if (c != '\n') passe_la_ligne();
            if (std::string("CASLQcaslq").find(c) != std::string::npos) touche = static_cast<char>(c & ~0x20);
        }
        if (etat.complet && touche == 'Q') return sortie;
        if (touche == 'C' || (etat.complet && touche == 'S')) {
            std::string nom;
            while (nom.empty()) {
                sortie += QUESTION_FICHIER;
                if (!ligne(nom)) return sortie;
            }
            if (reste(nom)) {
                sortie += "Le nom du fichier est trop long (254 octets au plus).\n";
            } else if (touche == 'C') {
                sortie += Chargement_de_reference(nom, m, etat);
            } else if (nom.find('\0') != std::string::npos) {
                sortie += PAS_SAUVEGARDE + "le nom contient un octet nul.\n";
            } else if (nom == "." || nom == ".." || (etat.dossier.count(nom) && etat.dossier[nom] == nullptr)) {
                sortie += PAS_SAUVEGARDE + "le nom est celui d'un dossier.\n";
            } else {
                if (etat.dossier.count(nom)) {
                    sortie += QUESTION_REMPLACER;
                    std::string reponse;
                    if (!ligne(reponse)) return sortie + PAS_SAUVEGARDE + "le fichier existe deja.\n";
                    reste(reponse);
                    if (reponse.empty() || (reponse[0] != 'O' && reponse[0] != 'o')) {
                        sortie += PAS_SAUVEGARDE + "le fichier existe deja.\n" + ECRAN_MENU;
                        continue;
                    }
                }
                const bool dot = nom.size() >= 4 && nom.compare(nom.size() - 4, 4, ".dot") == 0;
                etat.sauves[nom] = {dot ? "digraph" : Texte_du_graphe(m), m, dot};
                etat.dossier[nom] = "";
            }
        } else if (touche == 'A') {
            if (etat.complet) sortie += Affichage_de_reference(m);
        } else if (touche == 'S' || touche == 'L') {
            sortie += QUESTION_SOMMET;
            std::int64_t numero = 0;
            long long v = 0;
            switch (Entier_de_reference(e, i, numero, v)) {
                case Lecture::fin:
                    return sortie;
                case Lecture::entier:
                    sortie += "Sommet=" + std::to_string(v) + "\n\n";
                    if (etat.complet) sortie += Lancement_de_reference(m, v);
                    break;
                case Lecture::invalide:
                case Lecture::hors_limites:
                    sortie += "Sommet de depart invalide.\n\n";
                    passe_la_ligne();
                    break;
            }
        }
        sortie += ECRAN_MENU;
    }
}

// Le temps d'un dialogue, le dossier de travail est un dossier neuf qui ne tient que
// FICHIERS.
class Dans_le_dossier_des_fichiers {
public:
    Dans_le_dossier_des_fichiers() : avant_(std::filesystem::current_path()) {
        for (const Fichier_du_dossier& f : FICHIERS) {
            if (f.contenu)
                dossier_.Ecrit(f.nom, f.contenu);
            else
                std::filesystem::create_directory(std::filesystem::u8path(dossier_.Chemin()) / f.nom);
        }
        std::filesystem::current_path(dossier_.Chemin());
    }
    ~Dans_le_dossier_des_fichiers() { std::filesystem::current_path(avant_); }
    // "" si le dossier tient exactement les noms de l'etat, et chaque fichier sauvegarde
    // le texte qui redonne son graphe a un programme qui demarre (ou du DOT).
    std::string Compare(const Etat_de_reference& etat) const {
        std::size_t noms = 0;
        for (const auto& e : std::filesystem::directory_iterator(dossier_.Chemin())) {
            ++noms;
            if (!etat.dossier.count(e.path().filename().string())) return "fichier de trop : " + e.path().filename().string();
        }
        if (noms != etat.dossier.size()) return "fichier manquant";
        for (const auto& [nom, sauve] : etat.sauves) {
            const std::string texte = Contenu_du_fichier(dossier_.Chemin() + "/" + nom);
            if (sauve.dot) {
                if (texte.rfind("digraph graphe {\n", 0) != 0) return nom + " : pas du DOT";
                continue;
            }
            const Reference relu = Lecture_de_reference(texte, Matrice_vide(7));
            if (!relu.valide) return nom + " : sauvegarde illisible (" + relu.raison + ")";
            const std::string ecart = Difference(sauve.m, relu.m);
            if (!ecart.empty()) return nom + " : sauvegarde relue differente, " + ecart;
        }
        return "";
    }

private:
    Dossier_temporaire dossier_;
    std::filesystem::path avant_;
};

// Un chargement de texte par-dessus initial, face a la lecture de reference.
std::string Verifie_lecture(const std::string& texte, const Matrice& initial, const Reference& attendu,
                            Memoire_de_chargement& memoire, const Noyau& noyau, const Lecteur& lecteur) {
    static Matrice m;
    m = initial;
    Source_texte source = Source_de(texte, lecteur);
    const Chargement r = Lire_graphe(source, m, memoire, noyau);
    if (attendu.valide) {
        if (r.etat != Chargement::charge) return "graphe valide refuse : " + r.raison;
        const std::string ecart = Difference(attendu.m, m);
        if (!ecart.empty()) return "graphe charge faux : " + ecart;
        return "";
    }
    if (r.etat != Chargement::invalide) return "graphe invalide accepte (" + attendu.raison + ")";
    if (r.raison != attendu.raison) return "raison \"" + r.raison + "\" au lieu de \"" + attendu.raison + "\"";
    const std::string ecart = Difference(initial, m);
    if (!ecart.empty()) return "graphe modifie par un chargement refuse : " + ecart;
    return "";
}

}  // namespace

std::string Verifie_chargement(const std::string& texte) {
    static const Matrice initial = Graphe_present();
    static Reference attendu;
    attendu = Lecture_de_reference(texte, initial);
    // Un tampon de 128 octets (chaque petite entree traverse des rechargements) et un de
    // 64 Ko (de longs lots) ; une source relisible et un tube.
    return Pour_chaque_noyau_et_lecteur({{128}, {65536}}, [&](const Noyau& noyau, const Lecteur& lecteur, Memoire_de_chargement& memoire) {
        return Verifie_lecture(texte, initial, attendu, memoire, noyau, lecteur);
    });
}

namespace {

// L'entree donnee au dialogue, avec --complet ou non.
std::string Verifie_dialogue_du_mode(const std::string& entree, bool complet) {
    Dans_le_dossier_des_fichiers dossier;
    static Programme p;
    p = Programme();
    p.complet = complet;
    std::istringstream in(entree);
    std::ostringstream out;
    const int statut = Boucle_principale(p, in, out);

    static Etat_de_reference etat;
    etat = Etat_de_reference();
    etat.complet = complet;
    for (const Fichier_du_dossier& f : FICHIERS) etat.dossier[f.nom] = f.contenu;
    static Matrice m;
    m = Matrice_vide(7);
    std::size_t lus;
    const std::string attendue = Dialogue_de_reference(entree, m, etat, lus);

    if (statut != 0) return "statut " + std::to_string(statut);
    if (Non_lu(in) != entree.substr(lus)) return "le dialogue ne s'arrete pas ou la reference s'arrete";
    if (p.mon_fichier.size() > 254) return "nom de fichier de " + std::to_string(p.mon_fichier.size()) + " octets";
    const std::string fichiers = dossier.Compare(etat);
    if (!fichiers.empty()) return fichiers;
    const std::string ecart = Difference(m, p.m);
    if (!ecart.empty()) return "graphe charge faux : " + ecart;
    if (out.str() != attendue) {
        std::size_t k = 0;
        while (k < attendue.size() && k < out.str().size() && attendue[k] == out.str()[k]) ++k;
        return "sortie differente a l'octet " + std::to_string(k) + " : \"" + out.str().substr(k, 60) +
               "\" au lieu de \"" + attendue.substr(k, 60) + "\"";
    }
    return "";
}

}  // namespace

std::string Verifie_dialogue(const std::string& octets) {
    // Sans '/', aucun nom ne designe un fichier hors du dossier vide (terminal, tube).
    std::string entree = octets;
    std::replace(entree.begin(), entree.end(), '/', '_');
    for (const bool complet : {false, true}) {
        const std::string faute = Verifie_dialogue_du_mode(entree, complet);
        if (!faute.empty()) return (complet ? "--complet : " : "") + faute;
    }
    return "";
}

std::string Chemins_du_programme(const Matrice& m, int depart) {
    static Chemins chemins;
    static Dijkstra dij;
    Plus_courts_chemins(m, depart, chemins, dij);
    std::ostringstream lignes;
    Affiche_chemins(m, depart, chemins, dij, lignes);
    return lignes.str();
}

std::string Chemins_de_reference(const Matrice& m, int depart) {
    const int n = m.nb_sommets;
    // Le meilleur chemin connu de depart a chaque sommet, bouts compris ; vide : aucun.
    std::vector<std::int64_t> distance(static_cast<std::size_t>(n), 0);
    std::vector<std::vector<int>> chemin(static_cast<std::size_t>(n));
    chemin[static_cast<std::size_t>(depart)] = {depart};
    // a meilleur que b : distance, puis arcs, puis les precedents en remontant.
    const auto meilleur = [](std::int64_t da, const std::vector<int>& a, std::int64_t db, const std::vector<int>& b) {
        if (b.empty()) return true;
        if (da != db) return da < db;
        if (a.size() != b.size()) return a.size() < b.size();
        return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
    };
    for (bool change = true; change;) {
        change = false;
        for (int u = 0; u < n; ++u) {
            const auto& cu = chemin[static_cast<std::size_t>(u)];
            if (cu.empty()) continue;
            for (int v = 0; v < n; ++v) {
                const std::int32_t poids = m.matrice[u][v];
                if (u == v || poids < 0) continue;
                std::vector<int> candidat = cu;
                candidat.push_back(v);
                const std::int64_t d = distance[static_cast<std::size_t>(u)] + poids;
                auto& cv = chemin[static_cast<std::size_t>(v)];
                if (v != depart && meilleur(d, candidat, distance[static_cast<std::size_t>(v)], cv)) {
                    cv = candidat;
                    distance[static_cast<std::size_t>(v)] = d;
                    change = true;
                }
            }
        }
    }
    std::ostringstream lignes;
    for (int v = 0; v < n; ++v) {
        lignes << "Distance de " << depart << " a " << v << " : ";
        const auto& c = chemin[static_cast<std::size_t>(v)];
        if (c.empty()) {
            lignes << "aucun chemin\n";
            continue;
        }
        lignes << distance[static_cast<std::size_t>(v)] << " (";
        for (std::size_t k = 0; k < c.size(); ++k) lignes << (k ? " -> " : "") << c[k];
        lignes << ")\n";
    }
    return lignes.str();
}

std::string Verifie_chemins(const std::string& octets) {
    // Octet 0 : le nombre de sommets ; 1 : le depart ; puis par case, un octet de choix
    // (sans arc, 0, petit poids, tres grand poids) et au besoin les octets du poids.
    std::size_t i = 0;
    const auto octet = [&]() -> unsigned { return i < octets.size() ? static_cast<unsigned char>(octets[i++]) : 0u; };
    Matrice m = Matrice_vide(1 + static_cast<int>(octet() % NB_SOMMETS_MAX));
    const int depart = static_cast<int>(octet() % static_cast<unsigned>(m.nb_sommets));
    for (int k = 0; k < m.nb_sommets * m.nb_sommets && i < octets.size(); ++k) {
        const unsigned choix = octet();
        std::int32_t& poids = m.matrice[k / m.nb_sommets][k % m.nb_sommets];
        if (choix < 128) continue;
        if (choix < 160) poids = 0;
        else if (choix < 224) poids = static_cast<std::int32_t>(choix % 4);
        else poids = static_cast<std::int32_t>((octet() << 23 | octet() << 15 | octet() << 7 | octet() >> 1) & 0x7FFFFFFFu);
    }
    const std::string programme = Chemins_du_programme(m, depart), reference = Chemins_de_reference(m, depart);
    if (programme == reference) return "";
    return "depuis " + std::to_string(depart) + ", programme :\n" + programme + "reference :\n" + reference;
}
