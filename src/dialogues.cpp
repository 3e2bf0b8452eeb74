#include "dialogues.h"

#include <cstring>
#include <limits>

#include "ecriture.h"
#include "fonctions_annexes.h"
#include "format.h"
#include "representations.h"

namespace {

enum class Nom { donne, fin, trop_long };

// Apres une reponse de LONGUEUR_REPONSE_MAX octets, lit la fin de sa ligne ; vrai si la
// ligne en avait davantage.
bool Passe_la_fin_de_ligne(const std::string& reponse, std::istream& in) {
    if (reponse.size() < LONGUEUR_REPONSE_MAX) return false;
    const int suivant = in.peek();
    if (suivant == std::char_traits<char>::eof()) return false;
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return suivant != '\n';
}

// Demande un nom de fichier dans p.mon_fichier, tant qu'il est vide.
Nom Demande_nom(Programme& p, std::istream& in, std::ostream& out) {
    do {
        if (!Interrogation("Entrez le nom du fichier :", p.mon_fichier, in, out)) return Nom::fin;
    } while (p.mon_fichier.empty());
    // Coupe a LONGUEUR_REPONSE_MAX octets, le nom designerait un autre fichier : il
    // n'est pas pris, et la fin de sa ligne ne sert pas de reponse a la suite.
    if (Passe_la_fin_de_ligne(p.mon_fichier, in)) {
        out << "Le nom du fichier est trop long (" << LONGUEUR_REPONSE_MAX << " octets au plus)." << std::endl;
        return Nom::trop_long;
    }
    return Nom::donne;
}

bool Finit_par(const std::string& texte, const char* fin) {
    const std::size_t n = std::strlen(fin);
    return texte.size() >= n && texte.compare(texte.size() - n, n, fin) == 0;
}

// La sonde des arcs gardes : le graphe d'avant un chargement, chacun de ses arcs change.
// Le meme fichier charge ensuite sur elle et sur le graphe, ces arcs different entre les
// deux s'il ne les a pas ecrits.
void Prepare_la_sonde(const Matrice& avant, Matrice& sonde) {
    sonde = avant;
    for (int i = 0; i < NB_SOMMETS_MAX; ++i)
        for (int j = 0; j < NB_SOMMETS_MAX; ++j)
            if (Est_arc(avant, i, j)) sonde.matrice[i][j] ^= 1;
}

// Les arcs d'avant que le fichier nom, deja charge dans p.m, n'a pas ecrits ; -1 si sa
// relecture sur la sonde echoue (fichier change entre-temps).
int Arcs_gardes(const std::string& nom, Programme& p) {
    if (Charge_fichier(nom, p.sonde, p.memoire).etat != Chargement::charge) return -1;
    int gardes = 0;
    for (int i = 0; i < NB_SOMMETS_MAX; ++i)
        for (int j = 0; j < NB_SOMMETS_MAX; ++j) gardes += p.sonde.matrice[i][j] != p.m.matrice[i][j];
    return gardes;
}

bool A_des_arcs(const Matrice& m) {
    for (int i = 0; i < NB_SOMMETS_MAX; ++i)
        for (int j = 0; j < NB_SOMMETS_MAX; ++j)
            if (Est_arc(m, i, j)) return true;
    return false;
}

}  // namespace

bool Dialogue_chargement(Programme& p, std::istream& in, std::ostream& out) {
    const Nom nom = Demande_nom(p, in, out);
    if (nom != Nom::donne) return nom == Nom::trop_long;
    const char* const PAS_CHARGE = "Le graphe n'a pas ete charge : ";
    if (p.complet && p.mon_fichier.find('\0') != std::string::npos) {
        out << PAS_CHARGE << RAISON_OCTET_NUL << std::endl;
        return true;
    }
    // Sous --complet, de quoi dire ensuite ce que le fichier laisse de l'ancien graphe.
    const bool compte_les_gardes = p.complet && A_des_arcs(p.m);
    if (compte_les_gardes) Prepare_la_sonde(p.m, p.sonde);
    const Chargement resultat = Charge_fichier(p.mon_fichier, p.m, p.memoire);
    if (resultat.etat == Chargement::charge) {
        p.depart_des_chemins = -1;
        const int gardes = compte_les_gardes ? Arcs_gardes(p.mon_fichier, p) : 0;
        if (gardes > 0)
            out << "Arcs du graphe precedent gardes (le fichier ne les fixe pas) : " << gardes
                << ". Pour repartir d'un graphe vide, relancer le programme ou les mettre a -1 en tete du fichier."
                << std::endl;
    } else if (resultat.etat == Chargement::introuvable) {
        out << "Le fichier est introuvable." << std::endl;
    } else {
        out << PAS_CHARGE << resultat.raison << std::endl;
    }
    return true;
}

namespace {

// Ce que la question du remplacement dit d'abord de ce qui ne sera pas garde.
void Previent(const Destination& d, std::ostream& out) {
    if (d.noms > 1)
        out << "Le fichier a " << d.noms
            << " noms (liens physiques) : seul celui-ci recevra le graphe, les autres garderont l'ancien contenu."
            << std::endl;
    if (!d.compte_garde)
        out << "Le fichier est au compte " << d.compte << " : le fichier neuf sera au votre." << std::endl;
    if (!d.groupe_garde)
        out << "Le fichier est au groupe " << d.groupe << " : le fichier neuf sera a votre groupe." << std::endl;
}

}  // namespace

bool Dialogue_sauvegarde(Programme& p, std::istream& in, std::ostream& out) {
    const Nom nom = Demande_nom(p, in, out);
    if (nom != Nom::donne) return nom == Nom::trop_long;
    const char* const PAS_SAUVEGARDE = "Le graphe n'a pas ete sauvegarde : ";
    const Destination destination = Destination_du_nom(p.mon_fichier);
    switch (destination.etat) {
        case Destination::refuse:
            out << PAS_SAUVEGARDE << destination.raison << std::endl;
            return true;
        case Destination::dossier:
            out << PAS_SAUVEGARDE << "le nom est celui d'un dossier." << std::endl;
            return true;
        case Destination::autre:
            out << PAS_SAUVEGARDE << "le nom n'est pas celui d'un fichier ordinaire." << std::endl;
            return true;
        case Destination::fichier: {
            Previent(destination, out);
            const bool repondu = Interrogation("Le fichier existe deja. Le remplacer ? (O/N)", p.reponse, in, out);
            if (repondu) Passe_la_fin_de_ligne(p.reponse, in);
            if (!repondu || (p.reponse[0] != 'O' && p.reponse[0] != 'o')) {
                out << PAS_SAUVEGARDE << "le fichier existe deja." << std::endl;
                return repondu;
            }
            break;
        }
        case Destination::absent:
            break;
    }
    const bool chemins = p.depart_des_chemins >= 0;
    const std::string contenu = Finit_par(p.mon_fichier, ".dot")
                                    ? Dot_du_graphe(p.m, chemins ? &p.chemins : nullptr, p.depart_des_chemins)
                                    : Texte_du_graphe(p.m);
    const std::string raison = Ecrit_en_entier(destination, contenu);
    if (!raison.empty()) out << PAS_SAUVEGARDE << raison << std::endl;
    return static_cast<bool>(out);
}

void Lance_l_algorithme(Programme& p, std::ostream& out) {
    const char* const PAS_LANCE = "L'algorithme n'a pas ete lance : ";
    const int n = p.m.nb_sommets;
    int depart, arrivee;
    if (n <= 0) {
        out << PAS_LANCE << "le graphe n'a aucun sommet." << std::endl;
    } else if (p.sommet < 0 || p.sommet >= n) {
        out << PAS_LANCE << "le sommet " << p.sommet << " n'est pas entre 0 et " << n - 1 << "." << std::endl;
    } else if (Arc_de_poids_negatif(p.m, depart, arrivee)) {
        out << PAS_LANCE << "l'arc de " << depart << " a " << arrivee << " a le poids " << p.m.matrice[depart][arrivee]
            << " ; les poids doivent etre positifs ou nuls." << std::endl;
    } else {
        Plus_courts_chemins(p.m, p.sommet, p.chemins, p.dij);
        p.depart_des_chemins = p.sommet;
        Affiche_chemins(p.m, p.sommet, p.chemins, p.dij, out);
    }
}

bool Demande_sommet(Programme& p, std::istream& in, std::ostream& out, bool& sommet_lu) {
    sommet_lu = false;
    out << "Entrer le sommet de depart\n" << std::endl;
    if (!out) return false;
    std::int32_t lu;
    std::int64_t lignes = 0;
    switch (Lire_entier(*in.rdbuf(), lu, lignes)) {
        case Lecture::fin:
            return false;
        case Lecture::entier:
            p.sommet = lu;
            sommet_lu = true;
            out << "Sommet=" << p.sommet << std::endl << std::endl;
            break;
        case Lecture::invalide:
        case Lecture::hors_limites:
            out << "Sommet de depart invalide." << std::endl << std::endl;
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            break;
    }
    return true;
}
