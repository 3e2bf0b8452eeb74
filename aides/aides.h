// Aides des tests et des cibles de fuzzing : textes du dialogue, comparaison de matrices,
// source d'octets en memoire, dossier temporaire, lecture d'un flux ou d'un fichier.
#ifndef GRAPHE_AIDES_AIDES_H
#define GRAPHE_AIDES_AIDES_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "chargement/source.h"
#include "graphe/struct.h"

const std::string ECRAN_MENU =
    "\n \t \t*** Menu principal ***\n \n"
    "\t [C] : Charger un graphe \n"
    "\t [A] : Afficher le graphe charge \n"
    "\t [S] : Sauvegarder un graphe en .txt \n"
    "\t [L] : Lancer l'algorithme \n"
    "\t [Q] : Quitter \n"
    "\n Votre choix ? \n";

// Le graphe du demarrage (7 sommets, aucun arc, diagonale comprise) tel que S l'ecrit :
// chaque case de la diagonale sans la marque 0 d'un chargement se relit effacee.
const std::string TEXTE_DU_GRAPHE_DE_DEPART = "7\n0 0 -1\n1 1 -1\n2 2 -1\n3 3 -1\n4 4 -1\n5 5 -1\n6 6 -1\n-1\n";

// Le menu de --complet : deux entrees de plus, avant Q.
const std::string ECRAN_MENU_COMPLET =
    "\n \t \t*** Menu principal ***\n \n"
    "\t [C] : Charger un graphe \n"
    "\t [A] : Afficher le graphe charge \n"
    "\t [S] : Sauvegarder un graphe en .txt \n"
    "\t [L] : Lancer l'algorithme \n"
    "\t [D] : Distances entre toutes les paires \n"
    "\t [E] : Etapes du dernier lancement \n"
    "\t [Q] : Quitter \n"
    "\n Votre choix ? \n";

// Les touches qu'un ecran du menu propose, dans son ordre : le X de chaque "[X]".
inline std::string Touches_de_l_ecran(const std::string& ecran) {
    std::string touches;
    for (std::size_t i = ecran.find('['); i != std::string::npos; i = ecran.find('[', i + 1)) touches += ecran[i + 1];
    return touches;
}

// --complet : la question du sommet d'arrivee, et ce que L repete d'une reponse vide.
const std::string QUESTION_ARRIVEE = "Entrer le sommet d'arrivee (Entree seule : tous les sommets)\n\n";
const std::string ARRIVEE_TOUS = "Arrivee : tous les sommets\n\n";

const std::string QUESTION_FICHIER = "\n Entrez le nom du fichier : \n";
const std::string QUESTION_SOMMET = "Entrer le sommet de depart\n\n";
const std::string QUESTION_REMPLACER = "\n Le fichier existe deja. Le remplacer ? (O/N) \n";
const std::string PAS_SAUVEGARDE = "Le graphe n'a pas ete sauvegarde : ";
const std::string PAS_CHARGE = "Le graphe n'a pas ete charge : ";
const std::string AUCUN_GRAPHE = "aucun graphe n'est charge (entree C).\n";

// --complet : au menu, une ligne qui n'est pas une touche.
const std::string CHOIX_INCONNU = "Choix inconnu : tapez C, A, S, L, D, E ou Q.\n";
const std::string INTROUVABLE = "Le fichier est introuvable.\n";
const std::string ECHEC_DE_LECTURE = "graphe : lecture impossible sur l'entree standard.\n";

// Ce que --complet dit d'un chargement reussi du fichier nom (ASCII sans commande).
inline std::string Charge_dit(const std::string& nom, const std::string& sommets_et_arcs) {
    return "Graphe charge de \"" + nom + "\" : " + sommets_et_arcs + ".\n";
}

// Ce que --complet dit d'une sauvegarde reussie sous le nom tape.
inline std::string Sauvegarde_dite(const std::string& nom, bool dot = false) {
    return "Graphe sauvegarde dans \"" + nom + "\"" + (dot ? ", en DOT (a dessiner par Graphviz).\n" : ", en texte (que C relit).\n");
}

// Premiere case ou les deux matrices different, ou "" si elles sont egales.
inline std::string Difference(const Matrice& attendue, const Matrice& obtenue) {
    if (attendue.nb_sommets != obtenue.nb_sommets)
        return "nb_sommets " + std::to_string(obtenue.nb_sommets) + " au lieu de " +
               std::to_string(attendue.nb_sommets);
    for (int i = 0; i < NB_SOMMETS_MAX; ++i)
        for (int j = 0; j < NB_SOMMETS_MAX; ++j)
            if (attendue.matrice[i][j] != obtenue.matrice[i][j])
                return "[" + std::to_string(i) + "][" + std::to_string(j) + "] = " +
                       std::to_string(obtenue.matrice[i][j]) + " au lieu de " +
                       std::to_string(attendue.matrice[i][j]);
    return "";
}

// Texte servi par lectures d'au plus morceau octets. Une fois panne octets servis, la
// lecture suivante echoue.
class Source_texte : public Source {
public:
    static constexpr std::size_t SANS_LIMITE = std::numeric_limits<std::size_t>::max();
    // panne : octets servis avant la lecture qui echoue. relisible : comme un fichier
    // ordinaire, Relit sert le texte (tronque a relu_jusqua octets).
    explicit Source_texte(std::string texte, std::size_t morceau = SANS_LIMITE, std::size_t panne = SANS_LIMITE,
                          bool relisible = false, std::size_t relu_jusqua = SANS_LIMITE)
        : texte_(std::move(texte)), morceau_(morceau), fin_(std::min(panne, texte_.size())), panne_(panne),
          relisible_(relisible), relu_jusqua_(std::min(relu_jusqua, texte_.size())) {}

    bool Lit(char* octets, std::size_t n, std::size_t& lus) override {
        lus = 0;
        if (servis_ == panne_) {
            lectures_apres_l_erreur += en_erreur_;
            en_erreur_ = true;
            return false;
        }
        // Un tube dont l'ecrivain reste la attendrait ici.
        if (servis_ == fin_) ++lectures_apres_la_fin;
        lus = std::min({n, morceau_, fin_ - servis_});
        texte_.copy(octets, lus, servis_);
        servis_ += lus;
        return true;
    }

    bool Relisible() const override { return relisible_; }

    bool Relit(std::uint64_t position, char* octets, std::size_t n, std::size_t& lus) override {
        ++relectures;
        lus = 0;
        if (!relisible_) return false;
        if (position < relu_jusqua_) lus = texte_.copy(octets, std::min({n, morceau_, relu_jusqua_ - static_cast<std::size_t>(position)}), static_cast<std::size_t>(position));
        return true;
    }

    int lectures_apres_la_fin = 0;    // lectures qui ont rendu la fin
    int lectures_apres_l_erreur = 0;  // lectures apres la premiere en echec
    int relectures = 0;

private:
    bool en_erreur_ = false;
    std::string texte_;
    std::size_t morceau_, fin_, panne_;
    bool relisible_;
    std::size_t relu_jusqua_, servis_ = 0;
};

// Dossier cree vide (a un nom tire au hasard, pour le seul utilisateur) et efface avec
// son contenu a la fin du test. Les noms sont en UTF-8 sur tout systeme.
class Dossier_temporaire {
public:
    Dossier_temporaire() {
        std::random_device hasard;
        for (int essai = 0; essai < 100 && chemin_.empty(); ++essai) {
            const auto chemin = std::filesystem::temp_directory_path() / ("graphe-" + std::to_string(hasard()));
            if (std::filesystem::create_directory(chemin)) chemin_ = chemin;
        }
        if (chemin_.empty()) throw std::runtime_error("aucun dossier temporaire");
        std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all);
    }
    ~Dossier_temporaire() {
        std::error_code e;
        std::filesystem::remove_all(chemin_, e);
    }
    Dossier_temporaire(const Dossier_temporaire&) = delete;
    Dossier_temporaire& operator=(const Dossier_temporaire&) = delete;

    // Ecrit contenu dans le fichier nom du dossier et rend son chemin.
    std::string Ecrit(const std::string& nom, const std::string& contenu) const {
        const auto chemin = chemin_ / std::filesystem::u8path(nom);
        std::ofstream(chemin, std::ios::binary) << contenu;
        return chemin.u8string();
    }
    std::string Chemin() const { return chemin_.u8string(); }

private:
    std::filesystem::path chemin_;
};

// Ce qui reste a lire dans in, jusqu'a sa fin.
inline std::string Non_lu(std::istream& in) {
    in.clear();
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Tout le contenu du fichier chemin (UTF-8), "" s'il ne s'ouvre pas.
inline std::string Contenu_du_fichier(const std::string& chemin) {
    std::ifstream fichier(std::filesystem::u8path(chemin), std::ios::binary);
    return Non_lu(fichier);
}

#endif
