// Un document de corrige, ecrit en Markdown ou en LaTeX : des titres, des paragraphes,
// des listes et des tableaux, dont chaque texte est donne tel quel (UTF-8) et echappe ici
// pour son langage.
#ifndef GRAPHE_DOCUMENT_H
#define GRAPHE_DOCUMENT_H

#include <string>
#include <vector>

enum class Langage { markdown, latex };

class Document {
public:
    using Ligne = std::vector<std::string>;

    // titre : celui du document entier.
    Document(Langage langage, const std::string& titre);

    // niveau 1 : une section ; 2 : une sous-section ; 3 : un paragraphe titre.
    void Titre(int niveau, const std::string& texte);
    void Paragraphe(const std::string& texte);
    void Liste(const std::vector<std::string>& elements);
    // Un tableau : sa ligne de tete, puis ses lignes (autant de cases chacune) ; alignement,
    // une lettre par colonne, l a gauche ou r a droite (vide : la premiere a gauche, les
    // autres a droite).
    void Tableau(const Ligne& tete, const std::vector<Ligne>& lignes, std::string alignement = "");
    // Le texte du document, fini.
    std::string Texte();

private:
    std::string Echappe(const std::string& texte) const;

    Langage langage_;
    std::string texte_;
};

#endif
