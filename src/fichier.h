// Le fichier de graphe lu par son nom pour le chargement ; la seule partie du chargement
// propre a un systeme (fichier_posix.cpp, fichier_win32.cpp).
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
    // Un fichier ordinaire se relit (POSIX) ; sous Windows, jamais : les lignes y sont
    // comptees a chaque lecture.
    bool Relisible() const override { return relisible_; }
    bool Relit(std::uint64_t position, char* octets, std::size_t n, std::size_t& lus) override;

private:
    static constexpr std::intptr_t FERME = -1;
    std::intptr_t poignee_ = FERME;  // descripteur ou poignee du systeme
    bool relisible_ = false;
};

#endif
