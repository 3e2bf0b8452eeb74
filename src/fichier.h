// Les fichiers de graphe par leur nom : lu par le chargement, ecrit en entier par la
// sauvegarde ; la seule partie de l'un et de l'autre propre a un systeme
// (fichier_posix.cpp, fichier_win32.cpp).
#ifndef GRAPHE_FICHIER_H
#define GRAPHE_FICHIER_H

#include <cstdint>
#include <string>

#include "source.h"

class Fichier_lu : public Source {
public:
    // Ouvre nom tel quel. Ouvert() est faux si nom ne designe pas un fichier qu'on peut
    // ouvrir en lecture (absent, interdit, dossier).
    explicit Fichier_lu(const std::string& nom);
    ~Fichier_lu() override;
    Fichier_lu(const Fichier_lu&) = delete;
    Fichier_lu& operator=(const Fichier_lu&) = delete;

    bool Ouvert() const { return poignee_ != FERME; }
    bool Lit(char* octets, std::size_t n, std::size_t& lus) override;

private:
    static constexpr std::intptr_t FERME = -1;
    std::intptr_t poignee_ = FERME;  // descripteur ou poignee du systeme
};

// Ce que designe un nom, liens suivis.
enum class Nature { absent, fichier, dossier, autre };
Nature Nature_du_nom(const std::string& nom);

// Ecrit contenu sous nom, en entier ou pas du tout : dans un fichier temporaire neuf du
// meme dossier, synchronise sur le disque, puis renomme sur nom (sur la cible d'un lien,
// qui reste ; avec les permissions du fichier remplace), le dossier synchronise a son
// tour (au mieux : le fichier est alors deja en place). Les signaux attendent la fin. A tout echec, le fichier temporaire est retire et
// un fichier existant garde chacun de ses octets. Rend "" ou la raison de l'echec.
std::string Ecrit_en_entier(const std::string& nom, const std::string& contenu);

// Les etapes d'Ecrit_en_entier, pour que les tests fassent echouer chacune.
enum class Etape { aucune, creation, ecriture, synchronisation, fermeture, remplacement };
// La prochaine ecriture echoue a cette etape, comme sur une erreur d'entree-sortie.
void Fait_echouer(Etape etape);

#endif
