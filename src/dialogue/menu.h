// Menu de console a entrees choisies par une touche.
#ifndef GRAPHE_MENU_H
#define GRAPHE_MENU_H

#include <iostream>
#include <string>
#include <vector>

class Menu {
public:
    // n : titre ; t : nombre d'entrees ; c : les t textes ; a : les t touches, dans
    // l'ordre des entrees. Tout est copie.
    Menu(const char* n, int t, const char* const c[], const char* a);

    // Ecrit l'ecran du menu puis vide le flux, pour qu'il soit visible avant la reponse.
    void Affiche(std::ostream& out = std::cout) const;

    // Position de l'entree choisie, ou -1 si l'entree se termine avant toute reponse.
    // Passe les touches en majuscules. Sans refus, une ligne qui n'est pas une reponse
    // est passee en silence ; avec, une ligne non vide y recoit les touches du menu.
    int Reponse(std::istream& in = std::cin, std::ostream* refus = nullptr);

    // Premiere position de c dans s (casse comprise), -1 s'il n'y est pas.
    static int est_dans(char c, const std::string& s);

private:
    std::string nom;
    int taille;
    std::vector<std::string> composants;
    std::string acces;
};

#endif
