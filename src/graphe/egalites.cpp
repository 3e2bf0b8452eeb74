#include "graphe/egalites.h"

#include <algorithm>

#include "graphe/arcs.h"

Nombre_de_chemins Somme(const Nombre_de_chemins& a, const Nombre_de_chemins& b) {
    Nombre_de_chemins somme;
    std::uint64_t retenue = 0;
    for (int k = 0; k < 4; ++k) {
        retenue += static_cast<std::uint64_t>(a.mots[k]) + b.mots[k];
        somme.mots[k] = static_cast<std::uint32_t>(retenue);
        retenue >>= 32;
    }
    return somme;
}

Nombre_de_chemins Moins(const Nombre_de_chemins& a, std::uint32_t b) {
    Nombre_de_chemins reste;
    std::uint64_t emprunt = b;
    for (int k = 0; k < 4; ++k) {
        const std::uint64_t mot = a.mots[k];
        reste.mots[k] = static_cast<std::uint32_t>(mot - emprunt);
        emprunt = mot < emprunt ? 1 : 0;
    }
    return reste;
}

bool Plus_grand(const Nombre_de_chemins& a, std::uint32_t b) {
    return a.mots[1] != 0 || a.mots[2] != 0 || a.mots[3] != 0 || a.mots[0] > b;
}

std::string Decimal(const Nombre_de_chemins& a) {
    Nombre_de_chemins reste = a;
    std::string chiffres;
    do {
        std::uint64_t r = 0;
        for (int k = 3; k >= 0; --k) {
            const std::uint64_t courant = (r << 32) | reste.mots[k];
            reste.mots[k] = static_cast<std::uint32_t>(courant / 10);
            r = courant % 10;
        }
        chiffres += static_cast<char>('0' + r);
    } while (reste.mots[0] != 0 || reste.mots[1] != 0 || reste.mots[2] != 0 || reste.mots[3] != 0);
    std::reverse(chiffres.begin(), chiffres.end());
    return chiffres;
}

namespace {

// Le sous-graphe des arcs serres (d(a) + poids = d(b)) qui menent du depart a l'arrivee :
// un chemin y va de l'un a l'autre si et seulement si c'est un plus court chemin. Les
// suivants de chaque sommet, dans l'ordre des sommets.
struct Arcs_serres {
    int n = 0;
    std::uint8_t suivants[NB_SOMMETS_MAX][NB_SOMMETS_MAX];
    int nombre[NB_SOMMETS_MAX] = {};
};

void Serre(const Matrice& m, int depart, const Chemins& chemins, int arrivee, Arcs_serres& serres) {
    const int n = m.nb_sommets;
    serres.n = n;
    const auto serre = [&](int a, int b) {
        return chemins.atteint[a] && chemins.atteint[b] && !chemins.sans_minimum[a] && !chemins.sans_minimum[b] &&
               Arc_utile(m, a, b) && chemins.distance[a] + m.matrice[a][b] == chemins.distance[b];
    };
    // Les sommets d'ou un arc serre mene a l'arrivee, puis ceux ou l'on arrive du depart.
    bool vers[NB_SOMMETS_MAX] = {}, depuis[NB_SOMMETS_MAX] = {};
    int pile[NB_SOMMETS_MAX], haut = 0;
    vers[arrivee] = true;
    pile[haut++] = arrivee;
    while (haut > 0) {
        const int b = pile[--haut];
        for (int a = 0; a < n; ++a)
            if (!vers[a] && serre(a, b)) vers[a] = true, pile[haut++] = a;
    }
    if (!vers[depart]) return;
    depuis[depart] = true;
    pile[haut++] = depart;
    while (haut > 0) {
        const int a = pile[--haut];
        for (int b = 0; b < n; ++b)
            if (!depuis[b] && vers[b] && serre(a, b)) depuis[b] = true, pile[haut++] = b;
    }
    for (int a = 0; a < n; ++a)
        if (depuis[a])
            for (int b = 0; b < n; ++b)
                if (depuis[b] && serre(a, b)) serres.suivants[a][serres.nombre[a]++] = static_cast<std::uint8_t>(b);
}

// Le nombre de chemins de chaque sommet a l'arrivee, si les arcs serres ne font aucun
// circuit (faux sinon : des arcs de poids nul en font un).
bool Compte_sans_circuit(const Arcs_serres& serres, int depart, int arrivee, Nombre_de_chemins& total) {
    // L'ordre inverse d'un parcours en profondeur, sommet fini apres ses suivants.
    enum Etat : std::uint8_t { neuf, ouvert, fini };
    Etat etat[NB_SOMMETS_MAX] = {};
    Nombre_de_chemins vers_l_arrivee[NB_SOMMETS_MAX];
    int pile[NB_SOMMETS_MAX], prochain[NB_SOMMETS_MAX], haut = 0;
    pile[haut++] = depart;
    etat[depart] = ouvert;
    prochain[depart] = 0;
    while (haut > 0) {
        const int a = pile[haut - 1];
        if (prochain[a] < serres.nombre[a]) {
            const int b = serres.suivants[a][prochain[a]++];
            if (etat[b] == ouvert) return false;
            if (etat[b] == neuf) etat[b] = ouvert, prochain[b] = 0, pile[haut++] = b;
            continue;
        }
        --haut;
        etat[a] = fini;
        if (a == arrivee) vers_l_arrivee[a].mots[0] = 1;
        for (int k = 0; k < serres.nombre[a]; ++k)
            vers_l_arrivee[a] = Somme(vers_l_arrivee[a], vers_l_arrivee[serres.suivants[a][k]]);
    }
    total = vers_l_arrivee[depart];
    return true;
}

// Les chemins elementaires du depart a l'arrivee, un par un dans l'ordre des sommets :
// les premiers autres que le chemin choisi sont retenus ; tous sont comptes si compte.
class Parcours {
public:
    Parcours(const Arcs_serres& serres, const Chemins& chemins, int arrivee, bool compte, Chemins_egaux& egaux)
        : serres_(serres), chemins_(chemins), arrivee_(arrivee), compte_(compte), egaux_(egaux) {}

    // Faux si le parcours s'est arrete avant la fin (EGAUX_PARCOURS_MAX).
    bool Depuis(int depart) {
        chemin_[0] = depart;
        sur_le_chemin_[depart] = true;
        return Suit(1);
    }
    Nombre_de_chemins Trouves() const { return trouves_; }
    bool Choisi_trouve() const { return choisi_trouve_; }

private:
    bool Suit(int longueur) {
        const int a = chemin_[longueur - 1];
        if (a == arrivee_) {
            Retient(longueur);
            return true;
        }
        for (int k = 0; k < serres_.nombre[a]; ++k) {
            if (!compte_ && egaux_.montres == EGAUX_MONTRES_MAX) return true;
            const int b = serres_.suivants[a][k];
            if (sur_le_chemin_[b]) continue;
            if (++parcourus_ > EGAUX_PARCOURS_MAX) return false;
            sur_le_chemin_[b] = true;
            chemin_[longueur] = b;
            const bool fini = Suit(longueur + 1);
            sur_le_chemin_[b] = false;
            if (!fini) return false;
        }
        return true;
    }

    void Retient(int longueur) {
        trouves_ = Somme(trouves_, Nombre_de_chemins{{1, 0, 0, 0}});
        // Le chemin choisi : de precedent en precedent depuis l'arrivee.
        bool choisi = true;
        for (int k = longueur - 1; k > 0 && choisi; --k) choisi = chemins_.precedent[chemin_[k]] == chemin_[k - 1];
        choisi_trouve_ = choisi_trouve_ || choisi;
        if (choisi || egaux_.montres == EGAUX_MONTRES_MAX) return;
        std::copy(chemin_, chemin_ + longueur, egaux_.sommets[egaux_.montres]);
        egaux_.longueur[egaux_.montres++] = longueur;
    }

    const Arcs_serres& serres_;
    const Chemins& chemins_;
    const int arrivee_;
    const bool compte_;
    Chemins_egaux& egaux_;
    std::int32_t chemin_[NB_SOMMETS_MAX] = {};
    bool sur_le_chemin_[NB_SOMMETS_MAX] = {};
    std::int64_t parcourus_ = 0;
    Nombre_de_chemins trouves_;
    bool choisi_trouve_ = false;
};

}  // namespace

void Chemins_de_meme_distance(const Matrice& m, int depart, const Chemins& chemins, int arrivee, Chemins_egaux& egaux) {
    egaux.montres = 0;
    egaux.autres = {};
    egaux.compte_entier = true;
    if (!chemins.atteint[arrivee] || chemins.sans_minimum[arrivee]) return;
    Arcs_serres serres;
    Serre(m, depart, chemins, arrivee, serres);
    Nombre_de_chemins total;
    const bool sans_circuit = Compte_sans_circuit(serres, depart, arrivee, total);
    Parcours parcours(serres, chemins, arrivee, !sans_circuit, egaux);
    egaux.compte_entier = parcours.Depuis(depart);
    // Le chemin choisi est l'un d'eux, sauf si le compte s'est arrete avant lui.
    if (sans_circuit)
        egaux.autres = Moins(total, 1);
    else
        egaux.autres = parcours.Choisi_trouve() ? Moins(parcours.Trouves(), 1) : parcours.Trouves();
}
