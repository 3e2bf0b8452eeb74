#include "verifications.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "aides.h"
#include "chargement.h"
#include "programme.h"

namespace {

// Lecture de reference d'un fichier de graphe, ecrite a part et sans souci de
// vitesse : un indice qui avance dans le texte entier.
struct Reference {
    bool valide = false;
    Matrice m{};
    std::string raison;
};

class Lecteur {
public:
    explicit Lecteur(const std::string& texte) : t_(texte) {}

    // Entier suivant dans v ; sinon la raison de l'echec dans raison.
    bool Suivant(long long& v, std::string& raison) {
        const std::string blancs = " \t\n\v\f\r";
        while (i_ < t_.size() && blancs.find(t_[i_]) != std::string::npos)
            if (t_[i_++] == '\n') ++ligne_;
        debut_ = ligne_;
        std::size_t j = i_;
        if (j < t_.size() && (t_[j] == '+' || t_[j] == '-')) ++j;
        if (j == t_.size()) {
            raison = "fin du fichier avant le -1 final.";
            return false;
        }
        std::size_t k = j;
        while (k < t_.size() && t_[k] >= '0' && t_[k] <= '9') ++k;
        if (k == j) {
            raison = Ligne() + "entier attendu.";
            return false;
        }
        std::string chiffres = t_.substr(j, k - j);
        chiffres.erase(0, std::min(chiffres.find_first_not_of('0'), chiffres.size() - 1));
        v = chiffres.size() > 10 ? 1LL << 40 : std::stoll(chiffres);
        if (t_[i_] == '-') v = -v;
        if (v < -2147483648LL || v > 2147483647LL) {
            raison = Ligne() + "entier hors de -2147483648 a 2147483647.";
            return false;
        }
        i_ = k;
        return true;
    }

    std::string Ligne() const { return "ligne " + std::to_string(debut_) + ", "; }

private:
    const std::string& t_;
    std::size_t i_ = 0;
    long ligne_ = 1;
    long debut_ = 1;
};

Reference Lecture_de_reference(const std::string& texte, const Matrice& initial) {
    Reference r;
    r.m = initial;
    Lecteur lecteur(texte);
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

// La sortie d'un dialogue ou aucun fichier ne se charge : le menu, puis des suites
// menu | question du fichier (repetee), introuvable, menu | question du sommet, echo
// ou refus, menu ; l'entree peut finir apres une question.
std::string Verifie_sortie(const std::string& sortie) {
    std::size_t i = 0;
    const auto lit = [&](const std::string& piece) {
        if (sortie.compare(i, piece.size(), piece) != 0) return false;
        i += piece.size();
        return true;
    };
    const auto echo = [&] {
        if (!lit("Sommet=")) return false;
        lit("-");
        const std::size_t chiffres = i;
        while (i < sortie.size() && sortie[i] >= '0' && sortie[i] <= '9') ++i;
        return i > chiffres && lit("\n\n");
    };
    if (!lit(ECRAN_MENU)) return "la sortie ne commence pas par le menu";
    while (i < sortie.size()) {
        const std::size_t debut = i;
        if (lit(ECRAN_MENU)) continue;
        if (lit(QUESTION_FICHIER)) {
            while (lit(QUESTION_FICHIER)) {
            }
            if (i == sortie.size()) break;
            if (lit("Le fichier est introuvable.\n") && lit(ECRAN_MENU)) continue;
        } else if (lit(QUESTION_SOMMET)) {
            if (i == sortie.size()) break;
            if ((lit("Sommet de depart invalide.\n\n") || echo()) && lit(ECRAN_MENU)) continue;
        }
        return "sortie inattendue a l'octet " + std::to_string(debut) + " : \"" + sortie.substr(debut, 80) + "\"";
    }
    return "";
}

// Le temps d'un dialogue, le dossier de travail est un dossier neuf et vide.
class Dans_un_dossier_vide {
public:
    Dans_un_dossier_vide() : avant_(std::filesystem::current_path()) {
        std::filesystem::current_path(dossier_.Chemin());
    }
    ~Dans_un_dossier_vide() { std::filesystem::current_path(avant_); }
    bool Vide() const { return std::filesystem::is_empty(dossier_.Chemin()); }

private:
    Dossier_temporaire dossier_;
    std::filesystem::path avant_;
};

// Un chargement de texte par-dessus initial, face a la lecture de reference.
std::string Verifie_lecture(const std::string& texte, const Matrice& initial, const Reference& attendu, Noyau noyau,
                            Memoire_de_chargement& memoire) {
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

// Le tampon de la construction (petit sous fuzzing : des rechargements) et un tampon de
// 64 Ko (de longs lots).
const std::vector<Memoire_de_chargement*>& Memoires() {
    static Memoire_de_chargement du_build(CAPACITE_TAMPON), de_64_ko(65536);
    static const std::vector<Memoire_de_chargement*> memoires{&du_build, &de_64_ko};
    return memoires;
}

}  // namespace

std::string Verifie_chargement(const std::string& texte) {
    static const Matrice initial = Graphe_present();
    static Reference attendu;
    attendu = Lecture_de_reference(texte, initial);
    // Chaque noyau de ce processeur, avec chaque tampon.
    for (const Noyau noyau : Noyaux_disponibles())
        for (Memoire_de_chargement* memoire : Memoires()) {
            const std::string faute = Verifie_lecture(texte, initial, attendu, noyau, *memoire);
            if (!faute.empty())
                return std::string("noyau ") + Nom(noyau) + ", tampon de " + std::to_string(memoire->Capacite()) +
                       " octets : " + faute;
        }
    return "";
}

std::string Verifie_dialogue(const std::string& octets) {
    // Sans '/', aucun nom ne designe un fichier hors du dossier vide (terminal, tube).
    std::string entree = octets;
    std::replace(entree.begin(), entree.end(), '/', '_');

    Dans_un_dossier_vide dossier;
    static Programme p;
    p = Programme();
    std::istringstream in(entree);
    std::ostringstream out;
    const int statut = Boucle_principale(p, in, out);

    if (statut != 0) return "statut " + std::to_string(statut);
    if (in.rdbuf()->sgetc() != std::char_traits<char>::eof()) return "le dialogue finit avant la fin de l'entree";
    if (p.mon_fichier.size() > 254) return "nom de fichier de " + std::to_string(p.mon_fichier.size()) + " octets";
    const std::string ecart = Difference(Matrice_vide(7), p.m);
    if (!ecart.empty()) return "graphe modifie sans fichier : " + ecart;
    if (!dossier.Vide()) return "un fichier a ete cree";
    return Verifie_sortie(out.str());
}
