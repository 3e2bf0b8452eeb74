#include "chargement/chargement.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "chargement/fichier.h"
#include "chargement/lecture_nommee.h"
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

std::string Nombre_de_sommets(std::int64_t n) { return std::to_string(n) + (n > 1 ? " sommets" : " sommet"); }

// Un sommet hors des n que le fichier annonce, numerotes a partir de premier : ce que n
// permet.
std::string Hors_du_fichier(std::int32_t v, std::int32_t n, std::int32_t premier) {
    std::string raison = "sommet " + std::to_string(v) + " hors du graphe : le fichier annonce " + Nombre_de_sommets(n);
    if (n == 0) return raison + ", il ne peut avoir aucun arc.";
    if (n == 1) return raison + ", numerote " + std::to_string(premier) + ".";
    return raison + ", numerotes de " + std::to_string(premier) + " a " + std::to_string(n - 1 + premier) + ".";
}

std::string Raison(Graphe_en_lecture::Etape etape, std::int32_t v, std::int64_t ligne, Regles regles, std::int32_t n,
                   std::int32_t premier = 0) {
    switch (etape) {
        case Graphe_en_lecture::trop_de_sommets:
            return Ligne(ligne) + std::to_string(v) + " sommets (au plus " + std::to_string(NB_SOMMETS_MAX) + ").";
        case Graphe_en_lecture::nombre_negatif:
            return Ligne(ligne) + std::to_string(v) + " sommets : le nombre de sommets va de 0 a " +
                   std::to_string(NB_SOMMETS_MAX) + ".";
        default:
            break;
    }
    if (regles == Regles::fichier_seul) return Ligne(ligne) + Hors_du_fichier(v, n, premier);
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

namespace {

// Ce qu'a donne la lecture des entiers d'un texte : l'etape atteinte (en_cours : une
// faute de lecture, lecture la dit), le dernier entier pris et, a une faute, sa ligne
// (0 : la relecture qui la compte a echoue).
struct Entiers_lus {
    Graphe_en_lecture::Etape etape = Graphe_en_lecture::en_cours;
    Lecture lecture = Lecture::entier;
    std::int32_t v = 0;
    std::int64_t ligne = 0;
    bool erreur = false;  // une lecture de la source a echoue
};

// Les entiers d'un lot, ou un seul lu octet a octet quand le noyau n'en lit pas, donnes a
// graphe jusqu'a la fin du graphe ou une faute.
Entiers_lus Lis_les_entiers(Tampon& tampon, Graphe_en_lecture& graphe) {
    Valeurs_du_lot lot;
    Entiers_lus lu;
    while (lu.etape == Graphe_en_lecture::en_cours) {
        const char* debut;
        std::size_t n = tampon.Lot(lot, debut);
        if (n == 0) {
            lu.lecture = tampon.Suivant(lot.valeurs[0]);
            if (lu.lecture == Lecture::fin) {
                lu.erreur = tampon.Erreur();
                return lu;
            }
            if (lu.lecture != Lecture::entier) {
                lu.ligne = tampon.Ligne_du_suivant();
                lu.erreur = lu.ligne == 0;
                return lu;
            }
            n = 1;
            debut = nullptr;  // sa ligne, si elle sert, est celle du Suivant
        }
        std::size_t pris;
        lu.etape = graphe.Recoit(lot.valeurs, n, pris);
        lu.v = lot.valeurs[pris - 1];
        if (lu.etape != Graphe_en_lecture::en_cours && lu.etape != Graphe_en_lecture::termine) {
            lu.ligne = debut ? tampon.Ligne_de(Tampon::Entier_du_lot(debut, pris - 1)) : tampon.Ligne_du_suivant();
            lu.erreur = lu.ligne == 0;
        }
    }
    return lu;
}

// Le texte d'une source redonne depuis son debut, pour une seconde lecture : par Relit si
// elle se relit ; sinon le debut que le premier tampon en tient encore, puis la suite.
class Source_relue : public Source {
public:
    Source_relue(Source& source, std::string debut) : source_(source), debut_(std::move(debut)) {}
    bool Lit(char* octets, std::size_t n, std::size_t& lus) override {
        if (source_.Relisible()) {
            const bool lu = source_.Relit(position_, octets, n, lus);
            position_ += lus;
            return lu;
        }
        if (position_ < debut_.size()) {
            lus = std::min<std::size_t>(n, debut_.size() - static_cast<std::size_t>(position_));
            std::copy_n(debut_.data() + position_, lus, octets);
            position_ += lus;
            return true;
        }
        return source_.Lit(octets, n, lus);
    }
    bool Relisible() const override { return source_.Relisible(); }
    bool Relit(std::uint64_t position, char* octets, std::size_t n, std::size_t& lus) override {
        return source_.Relit(position, octets, n, lus);
    }

private:
    Source& source_;
    const std::string debut_;
    std::uint64_t position_ = 0;
};

void Vide(Matrice& copie, Cases_a_moins_un& moins_un) {
    copie.nb_sommets = 0;
    std::fill(&copie.matrice[0][0], &copie.matrice[0][0] + NB_SOMMETS_MAX * NB_SOMMETS_MAX, -1);
    moins_un.reset();
}

// Un octet qui peut commencer un nom de sommet : une lettre de l'ASCII, ou le premier
// octet d'un caractere UTF-8 de plusieurs octets (Lis_les_noms juge lequel).
bool Debut_de_nom(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0; }

// La seconde lecture du texte de source depuis son debut (debut : ce que le premier tampon
// en tient, pour une source qui ne se relit pas), aux sommets nommes (nom) ou numerotes
// de 1 a n, dans la copie de memoire. Vrai si elle repond : le graphe lu, ou sa faute,
// dans resultat ; faux si la faute de la premiere lecture reste (un fichier numerote ou
// un mot se glisse, ou qui a le sommet 0 et le sommet n), la copie videe.
bool Relit_autrement(Source& source, std::string debut, bool nom, Memoire_de_chargement& memoire, const Noyau& noyau,
                     Chargement& resultat) {
    Matrice& copie = memoire.Copie();
    Source_relue relue(source, std::move(debut));
    const std::unique_ptr<char[]> zone(new char[static_cast<std::size_t>(memoire.Capacite()) + 1]);
    Tampon second(relue, zone.get(), memoire.Capacite(), noyau.lot);
    Passe_la_marque(second);
    Vide(copie, memoire.Moins_un());
    const auto faute = [&](const std::string& raison, std::int64_t derniere) {
        resultat = {Chargement::invalide, raison + Relu_apres_la_faute(second, derniere, 0)};
        return true;
    };
    if (nom) {
        std::string raison;
        switch (Lis_les_noms(second, copie, memoire.Moins_un(), memoire.Sommets_lus(), raison)) {
            case Lecture_des_noms::lue:
                resultat = {Chargement::charge, {}};
                return true;
            case Lecture_des_noms::fautive:
                resultat = {Chargement::invalide, raison};
                return true;
            case Lecture_des_noms::numerotee:
                break;
        }
    } else {
        Graphe_en_lecture de_un(copie, true, &memoire.Moins_un(), 1);
        const Entiers_lus relu = Lis_les_entiers(second, de_un);
        if (relu.erreur) {
            resultat = {Chargement::invalide, "erreur de lecture du fichier."};
            return true;
        }
        if (relu.etape == Graphe_en_lecture::termine) {
            memoire.Sommets_lus().premier = 1;
            resultat = {Chargement::charge, {}};
            return true;
        }
        // Le sommet 0 dans un fichier qui a aussi le sommet n : la faute est au n.
        if (relu.etape == Graphe_en_lecture::en_cours) return faute(Raison(relu.lecture, relu.ligne), relu.ligne);
        if (relu.etape != Graphe_en_lecture::sommet_hors || relu.v != 0)
            return faute(Raison(relu.etape, relu.v, relu.ligne, Regles::fichier_seul, copie.nb_sommets, 1), relu.ligne);
    }
    Vide(copie, memoire.Moins_un());
    return false;
}

}  // namespace

Chargement Lire_graphe(Source& source, Matrice& m, Memoire_de_chargement& memoire, const Noyau& noyau, Regles regles) {
    Matrice& copie = memoire.Copie();
    if (regles == Regles::origine)
        copie = m;
    else
        Vide(copie, memoire.Moins_un());
    memoire.Moins_un().reset();
    Sommets& sommets = memoire.Sommets_lus();
    sommets.premier = 0;
    sommets.noms.clear();
    Graphe_en_lecture graphe(copie, regles == Regles::fichier_seul,
                             regles == Regles::fichier_seul ? &memoire.Moins_un() : nullptr);
    Tampon tampon(source, memoire.Octets(), memoire.Capacite(), noyau.lot);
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
    // Une faute du texte de t a la ligne derniere (0 : a sa fin) ; un_a_n : le sommet
    // fautif est le nombre de sommets annonce (0 sinon).
    const auto faute = [&](Tampon& t, std::string raison, std::int64_t derniere, std::int32_t un_a_n = 0) {
        if (regles == Regles::fichier_seul) raison += Relu_apres_la_faute(t, derniere, un_a_n);
        return Chargement{Chargement::invalide, std::move(raison)};
    };
    const Entiers_lus lu = Lis_les_entiers(tampon, graphe);
    if (lu.erreur) return erreur_de_lecture();
    if (lu.etape == Graphe_en_lecture::termine) {
        m = copie;
        return {Chargement::charge, {}};
    }
    const std::int32_t n = copie.nb_sommets;
    // Aux regles du fichier seul, une seconde lecture du texte : aux sommets nommes, si un
    // nom est la ou un sommet est attendu ; numerote de 1 a n, si le sommet n y est.
    const bool nom = lu.lecture == Lecture::invalide && graphe.Attend_un_sommet() && Debut_de_nom(tampon.Courant());
    const bool un_a_n = lu.etape == Graphe_en_lecture::sommet_hors && lu.v == n && n >= 1;
    std::string debut;
    Chargement relu;
    if (regles == Regles::fichier_seul && (nom || un_a_n) && (source.Relisible() || tampon.Debut_tenu(debut)) &&
        Relit_autrement(source, std::move(debut), nom, memoire, noyau, relu)) {
        if (relu.etat == Chargement::charge) m = copie;
        return relu;
    }
    if (lu.etape == Graphe_en_lecture::en_cours)
        return lu.lecture == Lecture::fin ? faute(tampon, Raison(lu.lecture, 0), 0)
                                          : faute(tampon, Raison(lu.lecture, lu.ligne), lu.ligne);
    return faute(tampon, Raison(lu.etape, lu.v, lu.ligne, regles, n), lu.ligne, un_a_n ? lu.v : 0);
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
