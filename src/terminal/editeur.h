// L'editeur d'une ligne tapee a un terminal, en octets : il recoit les octets du
// clavier un a un et tient la ligne, le curseur, l'historique de l'execution, et les
// octets qui redessinent la ligne a l'ecran. Rien n'y touche au terminal ni aux
// fichiers : le dossier d'un nom a completer est lu par la fonction donnee.
#ifndef GRAPHE_EDITEUR_H
#define GRAPHE_EDITEUR_H

#include <cstddef>
#include <string>
#include <vector>

struct Nom_possible {
    std::string nom;
    bool dossier;  // un dossier, ou un lien vers un dossier
};

// Met dans noms les entrees du dossier nomme (sans "." ni ".."), dans un ordre
// quelconque ; faux s'il ne se lit pas.
using Lire_dossier = bool (*)(const std::string& dossier, std::vector<Nom_possible>& noms);

// Au-dela, Tab ne liste pas les noms possibles mais dit leur nombre.
constexpr std::size_t NOMS_LISTES_MAX = 100;
// Lignes gardees pour Haut et Bas, les plus recentes.
constexpr std::size_t HISTORIQUE_MAX = 100;
// Octets d'une ligne au plus : bien plus que ce qu'une reponse utilise (254), et le
// cout d'une touche reste borne, meme pour un long texte colle.
constexpr std::size_t LIGNE_MAX = 4096;

class Editeur {
public:
    enum Issue { en_cours, ligne_finie, fin_de_l_entree };

    explicit Editeur(Lire_dossier lire_dossier);

    // Une nouvelle ligne, vide, dessinee a partir de la colonne 0.
    void Commence();
    // Un octet tape. ligne_finie : Entree, la ligne est dans Ligne() et deja dans
    // l'historique si elle n'est pas vide ; fin_de_l_entree : Ctrl-D sur une ligne vide.
    Issue Recoit(unsigned char octet);

    // Largeur du terminal en colonnes ; la ligne sera redessinee.
    void Largeur(int colonnes);
    // Vrai si la touche en cours attend encore des octets (ESC seul, sequence commencee).
    bool Sequence_en_cours() const { return etat_ != normal; }
    // Rien n'a suivi ESC depuis un moment : c'etait la touche Echap seule, ignoree.
    void Pause();
    // Demande un dessin complet (Ctrl-Z puis reprise, ecran efface par un autre).
    void Redessine();
    // Les octets a ecrire au terminal depuis le dernier appel, puis vide. Une touche qui
    // change la ligne y met son nouveau dessin ; Entree, le dessin final et \n.
    std::string& Ecran();

    const std::string& Ligne() const { return ligne_; }
    std::size_t Curseur() const { return curseur_; }

    // Ce qui est dessine : le texte (echappe, coupe a la largeur) et la colonne du curseur.
    struct Vue {
        std::string texte;
        int curseur;
    };
    Vue Affichage() const;

private:
    void Insere(const std::string& octets);
    void Efface(std::size_t debut, std::size_t fin);
    std::size_t Precedent(std::size_t position) const;
    std::size_t Suivant(std::size_t position) const;
    // Un octet d'une sequence d'echappement en cours (etat_ n'est pas normal).
    void Suit_la_sequence(unsigned char octet);
    // Une touche hors de toute sequence ; tab : la touche d'avant etait Tab.
    Issue Touche(unsigned char octet, bool tab);
    void Touche_de_sequence(char finale);
    void Historique(int sens);
    void Complete();
    // Une ligne sous la ligne en cours, qui est ensuite redessinee.
    void Dit(const std::string& texte);
    void Liste(const std::vector<Nom_possible>& noms);
    // Ecrit dans sortie la partie visible de la ligne, met dans curseur la colonne du
    // curseur dans la ligne entiere ; rend la colonne de la ligne ou commence l'ecran.
    int Fenetre(std::string& sortie, int& curseur) const;
    void Dessine();

    Lire_dossier lire_dossier_;
    std::string ligne_;
    std::size_t curseur_ = 0;
    int largeur_ = 80;
    int debut_ = 0;  // premiere colonne de la ligne visible, quand elle est plus large que l'ecran
    bool a_dessiner_ = false;
    std::string ecran_;

    // console : ESC [ [ et sa lettre (touches de fonction de la console Linux) ; souris :
    // les trois octets d'un rapport X10 apres ESC [ M.
    enum Etat { normal, echappement, csi, ss3, console, souris } etat_ = normal;
    int octets_de_souris_ = 0;
    bool ligne_coupee_ = false;  // LIGNE_MAX atteint sur cette ligne : deja dit
    std::string parametres_;     // ceux de la sequence CSI en cours
    bool parametres_trop_longs_ = false;
    bool modifiee_ = false;  // ESC ESC : Alt et une touche a sequence
    bool tab_precedent_ = false;

    std::vector<std::string> historique_;
    std::size_t rang_ = 0;  // dans historique_ ; sa taille pour la ligne en cours
    std::string en_cours_;  // la ligne en cours, gardee pendant qu'on remonte
    std::vector<Nom_possible> noms_;
};

#endif
