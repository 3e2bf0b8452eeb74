#include "chargement/chargement.h"

#include <algorithm>
#include <cstdint>

#include "chargement/fichier.h"
#include "chargement/tampon.h"
#include "graphe/format.h"

namespace {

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

std::string Sommets(std::int64_t n) { return std::to_string(n) + (n > 1 ? " sommets" : " sommet"); }

// Un sommet hors des n que le fichier annonce : ce que n permet.
std::string Hors_du_fichier(std::int32_t v, std::int32_t n) {
    std::string raison = "sommet " + std::to_string(v) + " hors du graphe : le fichier annonce " + Sommets(n);
    if (n == 0) return raison + ", il ne peut avoir aucun arc.";
    if (n == 1) return raison + ", numerote 0.";
    return raison + ", numerotes de 0 a " + std::to_string(n - 1) + ".";
}

std::string Raison(Graphe_en_lecture::Etape etape, std::int32_t v, std::int64_t ligne, Regles regles, std::int32_t n) {
    switch (etape) {
        case Graphe_en_lecture::trop_de_sommets:
            return Ligne(ligne) + std::to_string(v) + " sommets (au plus " + std::to_string(NB_SOMMETS_MAX) + ").";
        case Graphe_en_lecture::nombre_negatif:
            return Ligne(ligne) + std::to_string(v) + " sommets : le nombre de sommets va de 0 a " +
                   std::to_string(NB_SOMMETS_MAX) + ".";
        default:
            break;
    }
    if (regles == Regles::fichier_seul) return Ligne(ligne) + Hors_du_fichier(v, n);
    return Ligne(ligne) + "sommet " + std::to_string(v) + " hors de 0 a " + std::to_string(NB_SOMMETS_MAX - 1) + ".";
}

// Apres une faute a la ligne derniere (0 : a la fin du texte), ce que le texte relu en dit,
// en phrases qui commencent par une espace : pour le sommet n d'un fichier de n sommets
// dont aucun triplet n'a le sommet 0, jusqu'au -1 final (un_a_n), le decalage d'une
// numerotation a partir de 1 ; puis
// la premiere ligne qui ne tient pas de triplets. "" si rien, ou si le debut du texte ne
// se relit plus (un tube au-dela de son premier tampon) : une phrase a demi jugee
// tromperait.
std::string Relu_apres_la_faute(Tampon& tampon, std::int64_t derniere, std::int32_t un_a_n) {
    Lignes_des_triplets lignes(derniere > 0 ? derniere : INT64_MAX, un_a_n > 1);
    if (!tampon.Relit_le_texte([&](const char* debut, const char* fin) { return lignes.Recoit(debut, fin); }))
        return {};
    lignes.Fin();
    std::string dit;
    if (un_a_n > 1 && lignes.Sans_zero())
        dit = " Les sommets se numerotent a partir de 0 : ceux d'un fichier numerote de 1 a " + std::to_string(un_a_n) +
              " vont de 0 a " + std::to_string(un_a_n - 1) + ".";
    if (lignes.Ligne() == 0) return dit;
    const std::int64_t mots = lignes.Mots();
    return dit + " La ligne " + std::to_string(lignes.Ligne()) + " tient " + std::to_string(mots) +
           (mots > 1 ? " nombres" : " nombre") +
           ", et non des triplets depart arrivee poids : la faute vient sans doute de la.";
}

}  // namespace

Memoire_de_chargement::Memoire_de_chargement(std::ptrdiff_t capacite)
    : capacite_(std::max<std::ptrdiff_t>(capacite, 1)),
      // Sans () : les pages du tampon ne sont touchees que par les octets lus.
      octets_(new char[static_cast<std::size_t>(capacite_) + 1]),
      copie_(new Matrice),
      moins_un_(new Cases_a_moins_un) {}

Chargement Lire_graphe(Source& source, Matrice& m, Memoire_de_chargement& memoire, const Noyau& noyau, Regles regles) {
    Matrice& copie = memoire.Copie();
    if (regles == Regles::origine) {
        copie = m;
    } else {
        copie.nb_sommets = 0;
        std::fill(&copie.matrice[0][0], &copie.matrice[0][0] + NB_SOMMETS_MAX * NB_SOMMETS_MAX, -1);
    }
    memoire.Moins_un().reset();
    Graphe_en_lecture graphe(copie, regles == Regles::fichier_seul,
                             regles == Regles::fichier_seul ? &memoire.Moins_un() : nullptr);
    Tampon tampon(source, memoire.Octets(), memoire.Capacite(), noyau.lot);
    Valeurs_du_lot lot;
    Graphe_en_lecture::Etape etape = Graphe_en_lecture::en_cours;
    std::int32_t v = 0;
    std::int64_t ligne = 0;  // celle de v, comptee seulement a une faute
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
    const auto erreur_de_lecture = [] { return Chargement{Chargement::invalide, "erreur de lecture du fichier."}; };
    // Une faute du texte a la ligne derniere (0 : a sa fin) ; un_a_n : le sommet fautif
    // est le nombre de sommets annonce (0 sinon).
    const auto faute = [&](std::string raison, std::int64_t derniere, std::int32_t un_a_n = 0) {
        if (regles == Regles::fichier_seul) raison += Relu_apres_la_faute(tampon, derniere, un_a_n);
        return Chargement{Chargement::invalide, std::move(raison)};
    };
    // Les entiers d'un lot, ou un seul lu octet a octet quand le noyau n'en lit pas.
    while (etape == Graphe_en_lecture::en_cours) {
        const char* debut;
        std::size_t n = tampon.Lot(lot, debut);
        if (n == 0) {
            const Lecture lecture = tampon.Suivant(lot.valeurs[0]);
            if (lecture == Lecture::fin && tampon.Erreur()) return erreur_de_lecture();
            if (lecture == Lecture::fin) return faute(Raison(lecture, 0), 0);
            if (lecture != Lecture::entier) {
                ligne = tampon.Ligne_du_suivant();
                return ligne == 0 ? erreur_de_lecture() : faute(Raison(lecture, ligne), ligne);
            }
            n = 1;
            debut = nullptr;  // sa ligne, si elle sert, est celle du Suivant
        }
        std::size_t pris;
        etape = graphe.Recoit(lot.valeurs, n, pris);
        v = lot.valeurs[pris - 1];
        if (etape != Graphe_en_lecture::en_cours && etape != Graphe_en_lecture::termine)
            ligne = debut ? tampon.Ligne_de(Tampon::Entier_du_lot(debut, pris - 1)) : tampon.Ligne_du_suivant();
    }
    if (etape != Graphe_en_lecture::termine) {
        const bool sommet_n = etape == Graphe_en_lecture::sommet_hors && v == copie.nb_sommets;
        return ligne == 0 ? erreur_de_lecture()
                          : faute(Raison(etape, v, ligne, regles, copie.nb_sommets), ligne, sommet_n ? v : 0);
    }
    m = copie;
    return {Chargement::charge, {}};
}

Chargement Charge_fichier(const std::string& nom, Matrice& m, Memoire_de_chargement& memoire, const Noyau& noyau,
                          Regles regles) {
    // Ouvert tel quel, un nom portant un octet nul serait tronque a cet octet.
    if (nom.find('\0') != std::string::npos) return {Chargement::introuvable, {}};
    Fichier_lu fichier(nom);
    switch (fichier.Etat()) {
        case Ouverture::ouvert:
            // Les reponses qui suivent le graphe dans l'entree ne doivent pas etre lues
            // avec lui ; le dialogue d'origine lit le fichier tel quel.
            if (regles == Regles::fichier_seul && fichier.Entree_standard()) return {Chargement::entree_standard, {}};
            return Lire_graphe(fichier, m, memoire, noyau, regles);
        case Ouverture::absent:
            return {Chargement::introuvable, {}};
        case Ouverture::dossier:
            return {Chargement::dossier, {}};
        case Ouverture::interdit:
            return {Chargement::interdit, {}};
        case Ouverture::autre:
            break;
    }
    return {Chargement::inouvrable, {}, fichier.Code_systeme()};
}
