// Le fichier de graphe lu par son nom pour le chargement ; la seule partie du chargement
// propre a un systeme (fichier_linux.cpp, fichier_win32.cpp).
#ifndef GRAPHE_FICHIER_H
#define GRAPHE_FICHIER_H

#include <cstdint>
#include <string>

#include "chargement/source.h"

// Ce qu'a donne l'ouverture d'un nom : des codes, que le dialogue seul met en mots.
enum class Ouverture {
    ouvert,
    absent,    // aucun fichier de ce nom (ni le dossier d'un de ses elements)
    dossier,   // le nom est celui d'un dossier
    interdit,  // les droits du compte ne permettent pas de le lire
    autre,     // une autre erreur du systeme, dont le code est dans Code_systeme()
};

class Fichier_lu : public Source {
public:
    // Ouvre nom tel quel. Ouvert() est faux si nom ne designe pas un fichier qu'on peut
    // ouvrir en lecture ; Etat() dit alors pourquoi.
    explicit Fichier_lu(const std::string& nom);
    ~Fichier_lu() override;
    Fichier_lu(const Fichier_lu&) = delete;
    Fichier_lu& operator=(const Fichier_lu&) = delete;

    bool Ouvert() const { return poignee_ != FERME; }
    Ouverture Etat() const { return etat_; }
    // Le code du systeme (errno, GetLastError) d'une ouverture autre.
    long Code_systeme() const { return code_; }
    bool Lit(char* octets, std::size_t n, std::size_t& lus) override;
    // Un fichier ordinaire se relit (Linux) ; sous Windows, jamais : les lignes y sont
    // comptees a chaque lecture.
    bool Relisible() const override { return relisible_; }
    // Vrai si le fichier ouvert est le flux meme de l'entree standard du programme (un
    // tube, un terminal, un tube nomme ouvert deux fois : /dev/stdin) : le lire prendrait
    // les lignes qui suivent au dialogue. Un fichier ordinaire rouvert a sa propre
    // position : non. Toujours faux sous Windows.
    bool Entree_standard() const { return entree_standard_; }
    bool Relit(std::uint64_t position, char* octets, std::size_t n, std::size_t& lus) override;

private:
    static constexpr std::intptr_t FERME = -1;
    std::intptr_t poignee_ = FERME;  // descripteur ou poignee du systeme
    bool relisible_ = false;
    bool entree_standard_ = false;
    Ouverture etat_ = Ouverture::autre;
    long code_ = 0;
};

// Un code du systeme tel que le dialogue le cite : "errno 24", "erreur 123".
std::string Code_systeme_cite(long code);

#endif
