// Ce que les deux moities Linux de la sauvegarde partagent : destination_linux.cpp (le
// nom suivi et juge avant la question) et ecriture_linux.cpp (le fichier ecrit en
// entier ou pas du tout).
#ifndef GRAPHE_SAUVEGARDE_LINUX_H
#define GRAPHE_SAUVEGARDE_LINUX_H

#include <string>
#include <utility>

#include "sauvegarde/ecriture.h"

// Un descripteur de dossier, ferme avec lui.
class Dossier_ouvert {
public:
    Dossier_ouvert() = default;
    explicit Dossier_ouvert(int descripteur) : descripteur_(descripteur) {}
    ~Dossier_ouvert();
    Dossier_ouvert(const Dossier_ouvert&) = delete;
    Dossier_ouvert& operator=(const Dossier_ouvert&) = delete;
    int Descripteur() const { return descripteur_; }

private:
    int descripteur_ = -1;
};

// Le dossier ou le nom a ete verifie, tenu ouvert : la sauvegarde y cree et y renomme,
// quoi que devienne entre-temps le chemin qui y menait ; base, le dernier nom du chemin,
// celui qu'on y cree ou remplace ; mode, les permissions du fichier remplace.
// Une seule des deux definitions (celle-ci, celle de destination_win32.cpp) est
// construite, selon le systeme.
// cppcheck-suppress ctuOneDefinitionRuleViolation
struct Lieu_du_systeme {
    explicit Lieu_du_systeme(int descripteur, std::string base_du_nom, unsigned mode_du_fichier = 0)
        : dossier(descripteur), base(std::move(base_du_nom)), mode(mode_du_fichier) {}
    Dossier_ouvert dossier;
    std::string base;
    unsigned mode;
};

// Pas un errno : le fichier confirme n'est plus celui qui porte le nom.
inline constexpr int CHANGE = -1;
// Pas un errno : un attribut etendu du fichier remplace n'a pas pu etre lu.
inline constexpr int ATTRIBUTS_ILLISIBLES = -2;
// Pas un errno : le fichier confirme n'a plus aucun nom depuis la question.
inline constexpr int DISPARU = -3;

// Un echec du systeme (ou l'un des trois ci-dessus) dans les termes de la sauvegarde.
Compte_rendu Compte_rendu_de(int erreur);

// L'attribut etendu des capacites d'un executable : la question le dit, la copie le
// laisse.
inline constexpr char CAPACITES[] = "security.capability";

// Le nom par lequel les appels sans variante "at" (attributs etendus) atteignent base
// dans le dossier ouvert sans suivre de nouveau son chemin : par le lien que /proc tient
// du descripteur, s'il mene bien a ce dossier ; sinon, le chemin lui-meme.
std::string Nom_dans(int dossier, const std::string& base, const std::string& chemin);

#endif
