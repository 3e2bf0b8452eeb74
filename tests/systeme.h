// Ce que les tests demandent au systeme : lancer le programme construit comme un
// processus a part (par l'emulateur de la construction s'il y en a un), un tube nomme,
// les conventions du systeme. Une version par systeme (systeme_linux.cpp, ...).
#ifndef GRAPHE_TESTS_SYSTEME_H
#define GRAPHE_TESTS_SYSTEME_H

#include <memory>
#include <string>
#include <vector>

// Le programme construit, lance dans un dossier : entree standard sur un tube, sortie
// standard sur un tube ou cassee expres, sortie d'erreur dans un fichier.
struct Lancement {
    enum Entree { ecrite, fichier, illisible };
    enum Sortie { tube, fermee, pleine, lecteur_parti };
    std::string dossier;                 // dossier de travail du programme
    std::vector<std::string> arguments;  // apres le nom du programme
    std::string erreur;                  // fichier qui recoit la sortie d'erreur
    Sortie sortie = tube;
    bool sigpipe_ignore = true;          // POSIX : SIGPIPE ignore par le programme
    // ecrite : un tube ou le test ecrit ; fichier : le fichier entree_fichier, tout
    // entier la des le lancement ; illisible : une entree dont toute lecture echoue.
    Entree entree = ecrite;
    std::string entree_fichier = {};
};

// Vrai si ce systeme sait donner cette sortie standard au programme.
bool Sortie_possible(Lancement::Sortie sortie);

// Numero de SIGPIPE, ou 0 sur un systeme qui n'en a pas.
int Numero_de_sigpipe();

// texte tel que le programme l'ecrit sur ce systeme (fins de ligne).
std::string Sur_ce_systeme(const std::string& texte);

// Vrai sous Windows : ses conventions de console (CRLF, Ctrl-Z) different.
bool Windows();

// Le nom du peripherique qui ne donne aucun octet ("/dev/null").
std::string Peripherique_nul();

// Windows : texte (UTF-8) dans la page de code ANSI du systeme, ou "" s'il n'y tient pas
// ou si cette page est l'UTF-8. Ailleurs : "" (pas de page de code).
std::string Dans_la_page_de_code_ansi(const std::string& texte);

// Cree le lien symbolique nom vers le chemin relatif vers (UTF-8), qui doit exister ;
// faux si le systeme ne le permet pas. Sous wine, un lien du systeme hote, que wine suit sans le dire.
bool Cree_un_lien_symbolique(const std::string& vers, const std::string& nom);

// Le nombre de descripteurs (POSIX) ou de poignees (Windows) que ce processus a ouverts.
int Descripteurs_ouverts();

// Un tube nomme que le test ouvre en ecriture et garde ouvert jusqu'a sa destruction.
class Tube_nomme {
public:
    // Leve std::runtime_error si le tube ne peut pas etre cree.
    explicit Tube_nomme(const std::string& dossier);
    ~Tube_nomme();
    Tube_nomme(const Tube_nomme&) = delete;
    Tube_nomme& operator=(const Tube_nomme&) = delete;

    // Le nom sous lequel le programme l'ouvre.
    const std::string& Nom() const { return nom_; }
    // Ecrit texte, que le programme lise ou pas encore (le texte tient dans le tube).
    bool Ecrit(const std::string& texte);
    // Attend que le programme ait tout lu (20 s au plus), puis ferme le tube : le
    // programme y voit la fin du fichier. Faux si rien n'a ete lu a temps.
    bool Ferme();

private:
    struct Etat;
    std::string nom_;
    std::unique_ptr<Etat> etat_;
};

class Processus {
public:
    // Leve std::runtime_error si le programme ne peut pas etre lance.
    explicit Processus(const Lancement& lancement);
    ~Processus();  // tue le programme s'il vit encore
    Processus(const Processus&) = delete;
    Processus& operator=(const Processus&) = delete;

    bool Ecrit(const std::string& texte);
    void Ferme_entree();

    enum Lu { morceau, fin, delai };
    // Ajoute a sortie ce qui est arrive, en attendant au plus millisecondes.
    Lu Lit(std::string& sortie, int millisecondes);

    // Statut de sortie (128 + n si tue par le signal n), ou -1 si le programme vit
    // encore apres millisecondes.
    int Attend(int millisecondes);

private:
    struct Etat;
    std::unique_ptr<Etat> etat_;
};

#endif
