#include "verifications.h"

#include <algorithm>
#include <iterator>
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
    for (long long i = 0; i < n; ++i) r.m.matrice[i][i] = 0;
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

// Ce que le chargement du nom donne a m, et son message ("" s'il n'y en a pas).
std::string Chargement_de_reference(const std::string& nom, Matrice& m) {
    for (const Fichier_du_dossier& f : FICHIERS) {
        if (nom != f.nom || f.contenu == nullptr) continue;
        const Reference r = Lecture_de_reference(f.contenu, m);
        if (!r.valide) return "Le graphe n'a pas ete charge : " + r.raison + "\n";
        m = r.m;
        return "";
    }
    return "Le fichier est introuvable.\n";
}

// Sortie de reference du dialogue complet sur entree, dans le dossier de FICHIERS ; m :
// le graphe, charge a mesure.
std::string Dialogue_de_reference(const std::string& e, Matrice& m) {
    std::size_t i = 0;
    const auto passe_la_ligne = [&] {
        const std::size_t n = e.find('\n', i);
        i = n == std::string::npos ? e.size() : n + 1;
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
        if (touche == 'C') {
            std::string nom;
            while (nom.empty()) {
                sortie += QUESTION_FICHIER;
                if (i == e.size()) return sortie;
                // Une ligne d'au plus 254 octets, fin de ligne comprise.
                nom = e.substr(i, 254);
                nom = nom.substr(0, nom.find('\n') == std::string::npos ? nom.size() : nom.find('\n') + 1);
                i += nom.size();
                if (nom.back() == '\n') nom.pop_back();
            }
            if (nom.size() == 254 && i < e.size() && e[i] != '\n') {
                passe_la_ligne();
                sortie += "Le nom du fichier est trop long (254 octets au plus).\n";
            } else {
                sortie += Chargement_de_reference(nom, m);
            }
        } else if (touche == 'S' || touche == 'L') {
            sortie += QUESTION_SOMMET;
            std::int64_t ligne = 0;
            long long v = 0;
            switch (Entier_de_reference(e, i, ligne, v)) {
                case Lecture::fin:
                    return sortie;
                case Lecture::entier:
                    sortie += "Sommet=" + std::to_string(v) + "\n\n";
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
    // Vrai si le dossier ne tient toujours que FICHIERS.
    bool Inchange() const {
        const auto n = std::distance(std::filesystem::directory_iterator(dossier_.Chemin()), {});
        return n == static_cast<std::ptrdiff_t>(std::size(FICHIERS));
    }

private:
    Dossier_temporaire dossier_;
    std::filesystem::path avant_;
};

// Un chargement de texte par-dessus initial, face a la lecture de reference.
std::string Verifie_lecture(const std::string& texte, const Matrice& initial, const Reference& attendu,
                            Memoire_de_chargement& memoire, const Noyau& noyau) {
    static Matrice m;
    m = initial;
    Source_texte source(texte);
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
    // 64 Ko (de longs lots).
    return Pour_chaque_noyau_et_lecteur({{128}, {65536}}, [&](const Noyau& noyau, const Lecteur&, Memoire_de_chargement& memoire) {
        return Verifie_lecture(texte, initial, attendu, memoire, noyau);
    });
}

std::string Verifie_dialogue(const std::string& octets) {
    // Sans '/', aucun nom ne designe un fichier hors du dossier vide (terminal, tube).
    std::string entree = octets;
    std::replace(entree.begin(), entree.end(), '/', '_');

    Dans_le_dossier_des_fichiers dossier;
    static Programme p;
    p = Programme();
    std::istringstream in(entree);
    std::ostringstream out;
    const int statut = Boucle_principale(p, in, out);

    if (statut != 0) return "statut " + std::to_string(statut);
    if (in.rdbuf()->sgetc() != std::char_traits<char>::eof()) return "le dialogue finit avant la fin de l'entree";
    if (p.mon_fichier.size() > 254) return "nom de fichier de " + std::to_string(p.mon_fichier.size()) + " octets";
    if (!dossier.Inchange()) return "un fichier a ete cree";
    static Matrice m;
    m = Matrice_vide(7);
    const std::string attendue = Dialogue_de_reference(entree, m);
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

std::string Chemins_du_programme(const Matrice& m, int depart) {
    static bool done[NB_SOMMETS_MAX];
    static Chemins chemins;
    static Dijkstra dij;
    Plus_courts_chemins(m, depart, done, chemins, dij);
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
