#include "chargement.h"

#include <algorithm>

#include "tampon.h"
#include "fichier.h"

namespace {

// Ce que le fichier attend a chaque entier : le nombre de sommets, puis des triplets
// depart arrivee valeur jusqu'au -1.
class Graphe_en_lecture {
public:
    explicit Graphe_en_lecture(Matrice& m) : m_(m) {}

    enum Etape { en_cours, termine, trop_de_sommets, sommet_hors };

    // Prend les entiers v[0, n) dans l'ordre, jusqu'a la fin du graphe ou une faute ; rend
    // l'etape atteinte et, dans pris, le nombre d'entiers pris (le -1 final ou le fautif
    // compris).
    Etape Recoit(const std::int32_t* v, std::size_t n, std::size_t& pris) {
        Etape etape = en_cours;
        std::size_t i = 0;
        while (i < n && etape == en_cours) {
            // Le cas courant, des triplets entiers aux sommets valides, chacun d'un coup
            // (le banc mesure ce qu'il fait gagner).
            if (attendu_ == depart)
                for (; n - i >= 3 && Sommet(v[i]) && Sommet(v[i + 1]); i += 3) m_.matrice[v[i]][v[i + 1]] = v[i + 2];
            if (i < n) etape = Un_entier(v[i++]);
        }
        pris = i;
        return etape;
    }

private:
    Etape Un_entier(std::int32_t v) {
        switch (attendu_) {
            case nombre:
                if (v > NB_SOMMETS_MAX) return trop_de_sommets;
                m_.nb_sommets = v;
                for (std::int32_t i = 0; i < v; ++i) m_.matrice[i][i] = 0;
                attendu_ = depart;
                return en_cours;
            case depart:
                if (v == -1) return termine;
                if (!Sommet(v)) return sommet_hors;
                depart_ = v;
                attendu_ = arrivee;
                return en_cours;
            case arrivee:
                if (!Sommet(v)) return sommet_hors;
                arrivee_ = v;
                attendu_ = valeur;
                return en_cours;
            case valeur:
                m_.matrice[depart_][arrivee_] = v;
                attendu_ = depart;
                return en_cours;
        }
        return en_cours;
    }

    static bool Sommet(std::int32_t v) { return static_cast<std::uint32_t>(v) < NB_SOMMETS_MAX; }

    Matrice& m_;
    enum { nombre, depart, arrivee, valeur } attendu_ = nombre;
    std::int32_t depart_ = 0, arrivee_ = 0;
};

// Une marque d'ordre des octets en tete, comme en ecrivent des editeurs : celle de
// l'UTF-8 est passee ; celles de l'UTF-16 et de l'UTF-32 sont nommees. Un texte qui
// commence par un de ces octets sans une marque entiere n'est pas un graphe.
enum class Marque { aucune, incomplete, utf16, utf32 };

Marque Passe_la_marque(Tampon& tampon) {
    const int premier = tampon.Courant();
    if (premier == 0xEF) {
        if (tampon.Avance() != 0xBB || tampon.Avance() != 0xBF) return Marque::incomplete;
        tampon.Avance();
    } else if (premier == 0xFF || premier == 0xFE) {
        if (tampon.Avance() != (premier ^ 1)) return Marque::incomplete;
        // FF FE 00 00 : l'UTF-32 petit-boutiste ; un texte en UTF-16 ne commence pas par
        // un caractere nul.
        if (premier == 0xFF && tampon.Avance() == 0 && tampon.Avance() == 0) return Marque::utf32;
        return Marque::utf16;
    } else if (premier == 0) {
        if (tampon.Avance() != 0 || tampon.Avance() != 0xFE || tampon.Avance() != 0xFF) return Marque::incomplete;
        return Marque::utf32;
    }
    return Marque::aucune;
}

std::string Ligne(std::int64_t ligne) { return "ligne " + std::to_string(ligne) + ", "; }

std::string Raison(Lecture lecture, std::int64_t ligne) {
    switch (lecture) {
        case Lecture::fin:
            return "fin du fichier avant le -1 final.";
        case Lecture::invalide:
            return Ligne(ligne) + "entier attendu.";
        case Lecture::hors_limites:
            return Ligne(ligne) + "entier hors de -2147483648 a 2147483647.";
        case Lecture::entier:
            break;
    }
    return {};
}

std::string Raison(Graphe_en_lecture::Etape etape, std::int32_t v, std::int64_t ligne) {
    if (etape == Graphe_en_lecture::trop_de_sommets)
        return Ligne(ligne) + std::to_string(v) + " sommets (au plus " + std::to_string(NB_SOMMETS_MAX) + ").";
    return Ligne(ligne) + "sommet " + std::to_string(v) + " hors de 0 a " + std::to_string(NB_SOMMETS_MAX - 1) + ".";
}

}  // namespace

Memoire_de_chargement::Memoire_de_chargement(std::ptrdiff_t capacite)
    : capacite_(std::max<std::ptrdiff_t>(capacite, 1)),
      // Sans () : les pages du tampon ne sont touchees que par les octets lus.
      octets_(new char[static_cast<std::size_t>(capacite_) + 1]),
      copie_(new Matrice) {}

Chargement Lire_graphe(Source& source, Matrice& m, Memoire_de_chargement& memoire, const Noyau& noyau) {
    Matrice& copie = memoire.Copie();
    copie = m;
    Graphe_en_lecture graphe(copie);
    Tampon tampon(source, memoire.Octets(), memoire.Capacite(), noyau.lot);
    Valeurs_du_lot lot;
    Graphe_en_lecture::Etape etape = Graphe_en_lecture::en_cours;
    std::int32_t v = 0;
    std::int64_t ligne = 0;  // celle de v, utile seulement a une faute
    switch (Passe_la_marque(tampon)) {
        case Marque::aucune:
            break;
        case Marque::incomplete:
            return {Chargement::invalide, Raison(Lecture::invalide, 1)};
        case Marque::utf16:
            return {Chargement::invalide, "fichier en UTF-16 ; il doit etre en ASCII ou en UTF-8."};
        case Marque::utf32:
            return {Chargement::invalide, "fichier en UTF-32 ; il doit etre en ASCII ou en UTF-8."};
    }
    // Les entiers d'un lot, ou un seul lu octet a octet quand le noyau n'en lit pas.
    while (etape == Graphe_en_lecture::en_cours) {
        const char* debut;
        std::size_t n = tampon.Lot(lot, debut);
        if (n == 0) {
            const Lecture lecture = tampon.Suivant(lot.valeurs[0], ligne);
            if (lecture == Lecture::fin && tampon.Erreur()) return {Chargement::invalide, "erreur de lecture du fichier."};
            if (lecture != Lecture::entier) return {Chargement::invalide, Raison(lecture, ligne)};
            n = 1;
            debut = nullptr;  // la ligne est deja celle de l'entier
        }
        std::size_t pris;
        etape = graphe.Recoit(lot.valeurs, n, pris);
        v = lot.valeurs[pris - 1];
        if (debut && etape != Graphe_en_lecture::en_cours && etape != Graphe_en_lecture::termine)
            ligne = tampon.Ligne_de(Tampon::Entier_du_lot(debut, pris - 1));
    }
    if (etape != Graphe_en_lecture::termine) return {Chargement::invalide, Raison(etape, v, ligne)};
    m = copie;
    return {Chargement::charge, {}};
}

Chargement Charge_fichier(const std::string& nom, Matrice& m, Memoire_de_chargement& memoire, const Noyau& noyau) {
    // Ouvert tel quel, un nom portant un octet nul serait tronque a cet octet.
    if (nom.find('\0') != std::string::npos) return {Chargement::introuvable, {}};
    Fichier_lu fichier(nom);
    if (!fichier.Ouvert()) return {Chargement::introuvable, {}};
    return Lire_graphe(fichier, m, memoire, noyau);
}
