/*
 * Holds the conversations behind the menu: loading a graph, saving it, and asking for a departure
 * and an arrival before computing shortest paths. They share one Programme, which carries the
 * graph, the last replies and the results. The bool that a dialogue returns tells whether the
 * session can go on, not whether the operation succeeded: a refused file still gives true. Under
 * --complet a successful load resets the markers of earlier results, a launch sets those of the
 * paths, and a save reads them to decide what it may write besides the graph.
 */
#include "dialogue/dialogues.h"

#include <limits>

#include "chargement/chargement.h"
#include "chargement/fichier.h"
#include "commun/entier.h"
#include "commun/utf8.h"
#include "corrige/corrige.h"
#include "dialogue/fonctions_annexes.h"
#include "graphe/arcs.h"
#include "graphe/format.h"
#include "graphe/representations.h"
#include "sauvegarde/ecriture.h"

namespace {

// trop_long is kept apart from fin because the callers go back to the menu after the first and
// stop after the second.
enum class Nom { donne, fin, trop_long };

// Apres une reponse de LONGUEUR_REPONSE_MAX octets, lit la fin de sa ligne ; vrai si la
// ligne en avait davantage.
bool Passe_la_fin_de_ligne(const std::string& reponse, std::istream& in) {
    // A shorter reply is taken as a whole line and in is left alone; ignoring here would swallow
    // the next reply.
    if (reponse.size() < LONGUEUR_REPONSE_MAX) return false;
    // A reply that fills the limit exactly is followed by the line end: that byte is consumed and
    // the result is false, as nothing was cut. The end of the input right after it gives false
    // too.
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

// French plural: 0 and 1 take the singular, as in "1 sommet", and the plural starts at 2.
std::string Nombre_de(std::int64_t n, const char* singulier, const char* pluriel) {
    return std::to_string(n) + " " + (n > 1 ? pluriel : singulier);
}

// Ce que le message d'un chargement ajoute quand un triplet de poids -1 y laisse une paire
// sans arc (un etudiant y voit souvent un poids) : le premier, dans l'ordre des cases,
// et combien d'autres ; "" s'il n'y en a pas. La diagonale n'y est pas : i i -1 est ce
// que la sauvegarde ecrit pour une boucle retiree.
std::string Moins_un_dit(const Matrice& m, const Sommets& sommets, const Cases_a_moins_un& retirees, bool non_oriente) {
    if (retirees.none()) return {};  // le cas courant, sans parcourir la matrice
    int premier_i = -1, premier_j = -1, nombre = 0;
    for (int i = 0; i < m.nb_sommets; ++i)
        for (int j = 0; j < m.nb_sommets; ++j) {
            if (i == j || !Retiree(retirees, m, i, j)) continue;
            // Une arete retiree l'est dans les deux sens : comptee une fois.
            if (non_oriente && j < i && Retiree(retirees, m, j, i)) continue;
            // The rows are scanned in order, so the pair (j, i) with j < i has already been
            // counted when (i, j) is met. If 2 5 and 5 2 are both removed, only 2 5 is counted and
            // cited.
            if (nombre++ == 0) {
                premier_i = i;
                premier_j = j;
            }
        }
    // Possible even though retirees is not empty: the removed cells may all lie on the diagonal.
    if (nombre == 0) return {};
    const Textes_des_sommets nom(sommets);
    const std::string a(nom[premier_i]), b(nom[premier_j]);
    std::string dit = " ; un poids de -1 veut dire \"aucun arc\" : le triplet " + a + " " + b + " -1 retire " +
                      (non_oriente ? "l'arete entre " + a + " et " + b : "l'arc de " + a + " a " + b);
    // The first triplet is already cited, hence the minus one: three removed pairs give "et 2
    // autres triplets".
    if (nombre > 1) dit += " (et " + Nombre_de(nombre - 1, "autre triplet", "autres triplets") + " de poids -1)";
    return dit;
}

}  // namespace

bool Dialogue_chargement(Programme& p, std::istream& in, std::ostream& out) {
    const Nom nom = Demande_nom(p, in, out);
    // An overlong name has already been reported and its line consumed, so the menu can resume;
    // the end of the input cannot be recovered from and gives false.
    if (nom != Nom::donne) return nom == Nom::trop_long;
    if (p.complet) {
        Charge_et_dit(p, p.mon_fichier, out);
        return true;
    }
    // Outside --complet a successful load says nothing, and the failures other than an invalid
    // file share one sentence. Charge_et_dit tells them apart.
    const Chargement resultat = Charge_fichier(p.mon_fichier, p.m, p.memoire);
    if (resultat.etat == Chargement::invalide)
        out << ECHEC_DU_CHARGEMENT << resultat.raison << std::endl;
    else if (resultat.etat != Chargement::charge)
        out << "Le fichier est introuvable." << std::endl;
    return true;
}

void Charge_et_dit(Programme& p, const std::string& nom, std::ostream& out) {
    // A std::string can hold a zero byte, but a path handed to the system as a C string ends
    // there, so another file could be opened than the one named.
    if (nom.find('\0') != std::string::npos) {
        out << ECHEC_DU_CHARGEMENT << Raison_de_l_echec({Echec::octet_nul, 0}) << std::endl;
        return;
    }
    // The copy has to be made before the load: the two-way check below can fail once p.m already
    // holds the new graph.
    if (p.non_oriente) p.avant_non_oriente = p.m;
    const Chargement resultat = Charge_fichier(nom, p.m, p.memoire, Noyau_par_defaut(), Regles::fichier_seul);
    switch (resultat.etat) {
        case Chargement::charge: {
            int i, j;
            const Sommets& sommets = p.memoire.Sommets_lus();
            const Textes_des_sommets texte(sommets);
            // i and j have no value until Rend_non_oriente returns false, and are read in that
            // case alone. The texts come from the names just read, not from p.sommets, which still
            // describes the previous graph.
            if (p.non_oriente && !Rend_non_oriente(p.m, p.memoire.Moins_un(), i, j)) {
                out << ECHEC_DU_CHARGEMENT << Cite(nom) << ", l'arete entre " << texte[i] << " et " << texte[j]
                    << " a deux poids, " << p.m.matrice[i][j] << " et " << p.m.matrice[j][i]
                    << " (en non oriente, un triplet vaut dans les deux sens)." << std::endl;
                // Restored after the message, which needs the two conflicting weights still in
                // p.m. Since p.sommets and the markers have not been touched yet, the previous
                // graph is whole again.
                p.m = p.avant_non_oriente;
                return;
            }
            // From here the new graph is accepted. Names, source and markers must change together
            // with p.m: a departure left at 0 or more would let a save present the paths of the
            // old graph as those of the new one.
            p.graphe_charge = true;
            p.sommets = sommets;
            p.fichier_du_graphe = Cite(nom);
            p.depart_des_chemins = -1;
            p.arrivee_des_chemins = -1;
            p.etapes_de_d = false;
            p.paires_calculees = false;
            out << "Graphe charge de " << Cite(nom) << " : " << Nombre_de(p.m.nb_sommets, "sommet", "sommets");
            if (sommets.Nommes()) {
                out << " (";
                for (int v = 0; v < p.m.nb_sommets; ++v) out << (v > 0 ? ", " : "") << texte[v];
                out << ")";
            } else if (sommets.premier != 0) {
                // The numbering is mentioned when it does not start at 0: five vertices from 1
                // give "5 sommets numerotes de 1 a 5", a single one gives "1 sommet numerote 1".
                out << (p.m.nb_sommets > 1 ? " numerotes de " : " numerote ") << texte[0];
                if (p.m.nb_sommets > 1) out << " a " << texte[p.m.nb_sommets - 1];
            }
            out << ", ";
            if (p.non_oriente) {
                const int aretes = Nombre_d_aretes(p.m);
                out << (aretes == 0 ? "aucune arete" : Nombre_de(aretes, "arete", "aretes")) << " (non oriente)";
            } else {
                const int arcs = Nombre_d_arcs(p.m);
                out << (arcs == 0 ? "aucun arc" : Nombre_de(arcs, "arc", "arcs"));
            }
            out << Moins_un_dit(p.m, sommets, p.memoire.Moins_un(), p.non_oriente) << "." << std::endl;
            return;
        }
        case Chargement::introuvable:
            out << ECHEC_DU_CHARGEMENT << "le fichier " << Cite(nom) << " est introuvable." << std::endl;
            return;
        case Chargement::dossier:
            out << ECHEC_DU_CHARGEMENT << Cite(nom) << " est un dossier." << std::endl;
            return;
        case Chargement::interdit:
            out << ECHEC_DU_CHARGEMENT << "la lecture de " << Cite(nom) << " est refusee a votre compte (permission)."
                << std::endl;
            return;
        case Chargement::inouvrable:
            out << ECHEC_DU_CHARGEMENT << Cite(nom) << " ne s'ouvre pas (" << Code_systeme_cite(resultat.code_systeme)
                << ")." << std::endl;
            return;
        case Chargement::invalide:
            out << ECHEC_DU_CHARGEMENT << Cite(nom) << ", " << resultat.raison << std::endl;
            return;
        case Chargement::entree_standard:
            out << ECHEC_DU_CHARGEMENT << Cite(nom)
                << " est l'entree standard du programme, d'ou viennent aussi les reponses au menu ; donnez le graphe "
                   "par un fichier."
                << std::endl;
            return;
    }
}

// The sentences start in lower case because they follow one of the ECHEC_ prefixes. Echec::aucun
// gives an empty string, so callers test for success first. The code of the report is used for
// Echec::systeme alone.
std::string Raison_de_l_echec(const Compte_rendu& compte_rendu) {
    switch (compte_rendu.echec) {
        case Echec::aucun:
            break;
        case Echec::octet_nul:
            return "le nom contient un octet nul.";
        case Echec::liens_en_boucle:
            return "trop de liens symboliques a suivre (une boucle ?).";
        case Echec::proc:
            return "le nom mene dans /proc, qui decrit le programme en cours (descripteurs, dossier, executable) ; il n'est "
                   "pas suivi.";
        case Echec::lien_d_un_autre_compte:
            return "lien symbolique d'un autre compte dans un dossier partage ; il n'est pas suivi.";
        case Echec::flux_standard:
            return "le nom est celui d'une entree ou sortie standard du programme.";
        case Echec::change:
            return "le fichier a change depuis la question ; il est garde.";
        case Echec::disparu:
            return "le fichier a disparu depuis la question ; rien n'a ete ecrit.";
        case Echec::apparu:
            return "un fichier de ce nom est apparu pendant la sauvegarde ; il est garde.";
        case Echec::attributs_illisibles:
            return "les attributs etendus du fichier n'ont pas pu etre lus.";
        case Echec::introuvable:
            return "dossier introuvable.";
        case Echec::pas_un_dossier:
            return "un element du chemin n'est pas un dossier.";
        case Echec::permission:
            return "permission refusee.";
        case Echec::lecture_seule:
            return "systeme de fichiers en lecture seule.";
        case Echec::protege_en_ecriture:
            return "disque protege en ecriture.";
        case Echec::disque_plein:
            return "disque plein.";
        case Echec::quota:
            return "quota du disque depasse.";
        case Echec::trop_grand:
            return "fichier trop grand pour la limite en vigueur.";
        case Echec::nom_trop_long:
            return "nom trop long pour le systeme.";
        case Echec::dossier:
            return "le nom est celui d'un dossier.";
        case Echec::occupe:
            return "le fichier est occupe (un point de montage ?) ; il est garde.";
        case Echec::trop_de_fichiers:
            return "trop de fichiers ouverts.";
        case Echec::nom_invalide:
            return "le nom contient un caractere que Windows refuse dans un nom de fichier (< > : \" | ? * ou une "
                   "commande).";
        case Echec::nom_de_peripherique:
            return "le nom est celui d'un peripherique de Windows (CON, NUL, COM1...), pas d'un fichier.";
        case Echec::systeme:
            return "erreur d'entree-sortie (" + Code_systeme_cite(compte_rendu.code) + ").";
    }
    return std::string();
}

std::string Cite(const std::string& nom) { return "\"" + Texte_affiche(nom) + "\""; }

// debut names the action that is impossible without a graph, so that one test serves several menu
// entries.
bool Graphe_present(const Programme& p, const char* debut, std::ostream& out) {
    if (p.graphe_charge) return true;
    out << debut << "aucun graphe n'est charge (entree C)." << std::endl;
    return false;
}

namespace {

// Ce que la question du remplacement dit d'abord de ce qui ne sera pas garde.
void Previent(const Destination& d, std::ostream& out) {
    // The warnings are independent of each other: a file can call for several, each on its line,
    // all before the single question about replacing it.
    if (d.noms > 1)
        out << "Le fichier a " << d.noms
            << " noms (liens physiques) : seul celui-ci recevra le graphe, les autres garderont l'ancien contenu."
            << std::endl;
    if (d.lecture_seule) out << "Le fichier est en lecture seule : il sera remplace quand meme." << std::endl;
    if (d.capacites)
        out << "Le fichier a des capacites (security.capability) : le fichier neuf ne les aura pas." << std::endl;
    if (!d.compte_garde)
        out << "Le fichier est au compte " << d.compte << " : le fichier neuf sera au votre." << std::endl;
    // Two outcomes when the group is lost: the new file takes the group of its directory, which is
    // then named, or that of the user.
    if (!d.groupe_garde) {
        out << "Le fichier est au groupe " << d.groupe << " : le fichier neuf sera ";
        if (d.groupe_du_dossier)
            out << "au groupe " << d.groupe_du_neuf << " du dossier." << std::endl;
        else
            out << "a votre groupe." << std::endl;
    }
}

// Ce que dit une sauvegarde reussie, apres le nom, pour chaque Format.
const char* const DIT_DU_FORMAT[] = {
    ", en texte (que C relit).",
    ", en DOT (a dessiner par Graphviz).",
    ", en Markdown (le corrige : le graphe et ce qui a ete calcule depuis son chargement).",
    ", en LaTeX (le corrige : le graphe et ce qui a ete calcule depuis son chargement, a compiler par pdflatex).",
};

// Builds the whole text in memory before anything is written. The graph is always included;
// computed results are added for DOT and for the two corrige formats, and plain text leaves them
// out because C has to read it back.
std::string Contenu_sauvegarde(Programme& p, Format format) {
    // A departure of -1 means that no paths belong to the present graph; p.chemins may then hold
    // older results and must not be passed on.
    const bool chemins = p.depart_des_chemins >= 0;
    switch (format) {
        case Format::dot:
            return Dot_du_graphe(p.m, p.sommets, chemins ? &p.chemins : nullptr, p.depart_des_chemins,
                                 p.arrivee_des_chemins);
        case Format::markdown:
        case Format::latex: {
            // The results are lent by address, not copied, so calculs must not outlive this call
            // or see p change. Paths and pairs are filled in separately because either may have
            // been computed without the other.
            Calculs_du_corrige calculs{&p.m, &p.sommets, p.fichier_du_graphe, p.non_oriente};
            if (chemins) {
                calculs.depart = p.depart_des_chemins;
                calculs.arrivee = p.arrivee_des_chemins;
                calculs.chemins = &p.chemins;
                calculs.egaux = &p.egaux;
                calculs.rejeu = &p.rejeu_des_etapes;
            }
            if (p.paires_calculees) {
                calculs.paires = &p.paires;
                calculs.rejeu_des_paires = &p.rejeu_des_paires;
            }
            return Corrige(calculs, format == Format::markdown ? Langage::markdown : Langage::latex);
        }
        case Format::texte:
            break;
    }
    return Texte_du_graphe(p.m, p.sommets);
}

}  // namespace

bool Dialogue_sauvegarde(Programme& p, std::istream& in, std::ostream& out) {
    const Nom nom = Demande_nom(p, in, out);
    if (nom != Nom::donne) return nom == Nom::trop_long;
    // The target is examined before the question, and this same description goes to
    // Ecrit_en_entier. That is what allows a file changed, vanished or newly appeared in the
    // meantime to be reported instead of overwritten.
    const Destination destination = Destination_du_nom(p.mon_fichier);
    switch (destination.etat) {
        case Destination::refuse:
            out << ECHEC_DE_LA_SAUVEGARDE << Raison_de_l_echec(destination.refus) << std::endl;
            return true;
        case Destination::dossier:
            out << ECHEC_DE_LA_SAUVEGARDE << Raison_de_l_echec({Echec::dossier, 0}) << std::endl;
            return true;
        case Destination::autre:
            out << ECHEC_DE_LA_SAUVEGARDE << "le nom n'est pas celui d'un fichier ordinaire." << std::endl;
            return true;
        case Destination::fichier: {
            Previent(destination, out);
            const bool repondu = Interrogation("Le fichier existe deja. Le remplacer ? (O/N)", p.reponse, in, out);
            // The rest of an overlong answer is dropped, otherwise it would be read as the next
            // menu reply.
            if (repondu) Passe_la_fin_de_ligne(p.reponse, in);
            // Anything but a first letter O or o refuses, an empty reply included: index 0 of an
            // empty std::string gives a zero byte. When the input ended, repondu is false and the
            // return below ends the session.
            if (!repondu || (p.reponse[0] != 'O' && p.reponse[0] != 'o')) {
                out << ECHEC_DE_LA_SAUVEGARDE << "le fichier existe deja." << std::endl;
                return repondu;
            }
            break;
        }
        case Destination::absent:
            break;
    }
    // The format follows the name typed, not the file at the end of its links: plan.dot pointing
    // to plan.txt still receives DOT.
    const Format format = Format_du_nom(p.mon_fichier);
    const std::string contenu = Contenu_sauvegarde(p, format);
    const Compte_rendu ecrit = Ecrit_en_entier(destination, contenu);
    if (!ecrit.Reussi()) {
        out << ECHEC_DE_LA_SAUVEGARDE << Raison_de_l_echec(ecrit) << std::endl;
    } else {
        out << "Graphe sauvegarde dans " << Cite(p.mon_fichier);
        // The two paths differ when links were followed; the user is then told which file really
        // received the graph.
        if (destination.chemin != p.mon_fichier) out << " (au bout de ses liens : " << Cite(destination.chemin) << ")";
        // The enumerator's value is the index, so the lines of DIT_DU_FORMAT must keep the order
        // of Format, and a new format needs its line there.
        out << DIT_DU_FORMAT[static_cast<int>(format)] << std::endl;
    }
    // A failed write of the graph still returns true once it has been reported; only a broken out
    // gives false.
    return static_cast<bool>(out);
}

namespace {

// tous and fin must stay distinct: an empty line asks for every vertex, while an exhausted input
// ends the session.
enum class Arrivee { tous, sommet, invalide, fin };

// Une ligne de l'entree comme texte d'un entier formate (commun/entier.h) : sa fin de
// ligne est la fin du texte. Lue octet a octet, sans rien garder : une ligne collee de
// 1 Mo ne coute pas sa taille.
class Ligne_lue {
public:
    explicit Ligne_lue(std::istream& in) : in_(in) {}
    // Peeks without consuming, so the number reader cannot run past the line end into the next
    // reply. Finit_en_blancs stops on FIN_DU_TEXTE alone, so the value peek gives at the end of
    // the input has to be that one too.
    int Courant() {
        const int c = in_.peek();
        return c == '\n' ? FIN_DU_TEXTE : c;
    }
    int Avance() {
        // Noted before the byte is consumed, since Courant would describe the following one
        // afterwards.
        if (!Blanc(Courant())) ecrit_ = true;
        in_.get();
        return Courant();
    }
    // Vrai si la ligne ne tient plus que des blancs ; passe sa fin de ligne.
    bool Finit_en_blancs() {
        // The loop goes on after the first byte that is not blank: the whole line must be consumed
        // even when it is wrong, or its remainder would answer the menu.
        bool blancs = true;
        for (int c; (c = Courant()) != FIN_DU_TEXTE; Avance()) blancs = blancs && Blanc(c);
        if (in_.peek() == '\n') in_.get();
        return blancs;
    }
    // Vrai si un octet autre qu'un blanc a ete passe (un signe seul, par exemple).
    bool Ecrit() const { return ecrit_; }

private:
    std::istream& in_;
    bool ecrit_ = false;
};

// Le sommet d'arrivee : une ligne ; vide (ou de blancs) : tous les sommets ; un entier de
// 32 bits, signe permis, entoure de blancs, lu comme tout entier du dialogue : ce sommet.
Arrivee Demande_arrivee(std::istream& in, std::ostream& out, std::int32_t& arrivee) {
    out << "Entrer le sommet d'arrivee (Entree seule : tous les sommets)\n" << std::endl;
    if (!out) return Arrivee::fin;
    // Tested before the line is read, because afterwards an exhausted input would look the same as
    // an empty line, which means every vertex.
    if (in.peek() == std::char_traits<char>::eof()) return Arrivee::fin;
    Ligne_lue ligne(in);
    std::int64_t lignes = 0;
    const Lecture lecture = Lire_entier_formate(ligne, arrivee, lignes);
    // Called whatever the reader returned, and before Ecrit is consulted: it consumes the line and
    // also notes the bytes the reader had left.
    const bool seuls_des_blancs = ligne.Finit_en_blancs();
    // Without a number, an empty line gives tous and a lone "-" gives invalide.
    if (lecture == Lecture::fin) return ligne.Ecrit() ? Arrivee::invalide : Arrivee::tous;
    // "3" followed by blanks is a vertex; "3 4" and "3x" start with an integer but leave something
    // else on the line, so they are refused, like a number outside 32 bits.
    return lecture == Lecture::entier && seuls_des_blancs ? Arrivee::sommet : Arrivee::invalide;
}

// La ligne suivante de in, sans sa fin ni les blancs qui l'entourent, dans ligne : ses
// NOM_LU_MAX premiers octets, puis "..." si elle en a davantage (un nom n'en a pas tant).
// Si passe_les_vides, les lignes de blancs sont passees. Faux a la fin de l'entree avant
// tout octet (avant toute ligne non vide, si passe_les_vides).
constexpr std::size_t NOM_LU_MAX = 64;
bool Lis_la_ligne(std::istream& in, std::string& ligne, bool passe_les_vides) {
    ligne.clear();
    bool lu = false, coupe = false;
    // c is an int so that the end of the input stays distinct from every byte value.
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        lu = true;
        if (c == '\n') {
            if (!ligne.empty() || !passe_les_vides) break;
            continue;
        }
        // Leading blanks are dropped before they are stored, so they take nothing from the 64
        // bytes; those inside a name are kept.
        if (ligne.empty() && Blanc(c)) continue;
        if (ligne.size() < NOM_LU_MAX)
            ligne += static_cast<char>(c);
        else
            coupe = true;
    }
    while (!ligne.empty() && Blanc(static_cast<unsigned char>(ligne.back()))) ligne.pop_back();
    // Added after the trailing blanks are removed. A name of 70 bytes comes out as 64 plus the
    // three dots, while the loop has still consumed its whole line.
    if (coupe) ligne += "...";
    // A last line without a line end is accepted. An empty line counts as read when
    // passe_les_vides is false, which is how the arrival question recognises "all".
    return lu && (!passe_les_vides || !ligne.empty());
}

// Les noms des n sommets, separes par des virgules.
std::string Liste_des_sommets(const Textes_des_sommets& texte, int n) {
    std::string liste;
    for (int v = 0; v < n; ++v) (liste += v > 0 ? ", " : "").append(texte[v]);
    return liste;
}

// Un sommet donne a L : son texte tel que tape (echappe), et son numero dans le graphe
// (-1 s'il n'y est pas).
struct Sommet_donne {
    std::string tape;
    int sommet = -1;
};

// Oriente, les sommets montres sans chemin depuis depart d'ou un arc mene a un sommet
// atteint : le fichier decrit peut-etre un graphe non oriente, ce que la ligne suggere.
void Suggere_le_non_oriente(const Programme& p, const Textes_des_sommets& texte, int depart, int arrivee,
                            std::ostream& out) {
    const Chemins& c = p.chemins;
    // With the arcs 0 1 and 2 1 and departure 0, vertex 1 is reached and 2 is not, yet 2 leads to
    // 1: vertex 2 is reported. Vertices marked sans_minimum are excluded, their case being another
    // than a missing path.
    const auto sans_chemin = [&](int v) {
        if (c.atteint[v] || c.sans_minimum[v]) return false;
        for (int u = 0; u < p.m.nb_sommets; ++u)
            if (c.atteint[u] && Est_arc(p.m, v, u)) return true;
        return false;
    };
    // Half-open range: an arrival of 3 examines 3 alone (3 to 4), and -1 examines 0 to n.
    const int debut = arrivee < 0 ? 0 : arrivee, fin = arrivee < 0 ? p.m.nb_sommets : arrivee + 1;
    bool dit = false;
    for (int v = debut; v < fin; ++v) {
        if (!sans_chemin(v)) continue;
        // The opening words are written with the first vertex found, so nothing at all appears
        // when there is none.
        out << (dit ? ", " : "Aucun chemin de ") << (dit ? "" : texte[depart]) << (dit ? "" : " vers ") << texte[v];
        dit = true;
    }
    if (dit)
        out << ", d'ou des arcs menent pourtant a des sommets atteints : un graphe non oriente se charge avec "
               "--non-oriente."
            << std::endl;
}

// Le sommet d'arrivee d'un graphe aux sommets nommes : une ligne ; vide (ou de blancs) :
// tous les sommets ; sinon le nom, dans nom.
Arrivee Demande_arrivee_nommee(std::istream& in, std::ostream& out, std::string& nom) {
    out << "Entrer le sommet d'arrivee (Entree seule : tous les sommets)\n" << std::endl;
    // Passing false keeps an empty line as an answer; the departure question passes true and skips
    // such lines.
    if (!out || !Lis_la_ligne(in, nom, false)) return Arrivee::fin;
    return nom.empty() ? Arrivee::tous : Arrivee::sommet;
}

}  // namespace

// Asks for the departure, checks it, asks for the arrival, checks it, then computes and displays.
// Vertices are typed as the file names or numbers them but handled as indices from 0, with -1 for
// one that is not in the graph. A refused answer returns true before any stored result is changed.
bool Dialogue_du_lancement(Programme& p, std::istream& in, std::ostream& out) {
    const int n = p.m.nb_sommets;
    const Textes_des_sommets texte(p.sommets);
    const bool nommes = p.sommets.Nommes();
    Sommet_donne depart;
    std::string ligne;
    if (nommes) {
        out << "Entrer le sommet de depart\n" << std::endl;
        if (!out || !Lis_la_ligne(in, ligne, true)) return false;
        depart.sommet = Sommet_du_nom(p.sommets, ligne);
        out << "Sommet=" << Texte_affiche(ligne) << std::endl << std::endl;
    } else {
        bool lu;
        if (!Demande_sommet(p, in, out, lu)) return false;
        // An invalid number has been reported and its line dropped by Demande_sommet: back to the
        // menu.
        if (!lu) return true;
        // Sous --complet, la reponse est une ligne : ce qui suit l'entier n'est pas une
        // reponse de plus.
        if (in.peek() != std::char_traits<char>::eof()) in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        // Subtracted in 64 bits because the smallest 32-bit integer minus 1 would overflow. With
        // vertices 1 to 5, typing 5 gives index 4, and 0 gives -1, which is refused.
        const std::int64_t sommet = std::int64_t{p.sommet} - p.sommets.premier;
        depart.sommet = sommet >= 0 && sommet < n ? static_cast<int>(sommet) : -1;
    }
    // Must precede hors_du_graphe, whose message reads texte[0] and texte[n - 1].
    if (n <= 0) {
        out << ECHEC_DU_LANCEMENT << "le graphe n'a aucun sommet." << std::endl;
        return true;
    }
    // Un sommet hors du graphe : rien n'est lance, la ligne dit ou sont les sommets.
    const auto hors_du_graphe = [&](const Sommet_donne& donne, std::int32_t numero, const char* quel) {
        // Returns true when the vertex is refused. The message cites what was typed, not the
        // index, which is just -1 by then.
        if (donne.sommet >= 0) return false;
        out << ECHEC_DU_LANCEMENT << quel;
        if (nommes)
            out << Cite(donne.tape) << " n'est pas un sommet du graphe (" << Liste_des_sommets(texte, n) << ").";
        else
            out << numero << " n'est pas entre " << texte[0] << " et " << texte[n - 1] << ".";
        out << std::endl;
        return true;
    };
    // Copied now because ligne is used again for the arrival.
    depart.tape = ligne;
    if (hors_du_graphe(depart, p.sommet, "le sommet ")) return true;
    Sommet_donne arrivee;
    std::int32_t numero = -1;
    switch (nommes ? Demande_arrivee_nommee(in, out, ligne) : Demande_arrivee(in, out, numero)) {
        case Arrivee::fin:
            return false;
        case Arrivee::invalide:
            out << "Sommet d'arrivee invalide." << std::endl << std::endl;
            return true;
        case Arrivee::sommet:
            if (nommes) {
                arrivee.tape = ligne;
                arrivee.sommet = Sommet_du_nom(p.sommets, ligne);
                out << "Arrivee=" << Texte_affiche(ligne) << std::endl << std::endl;
            } else {
                const std::int64_t sommet = std::int64_t{numero} - p.sommets.premier;
                arrivee.sommet = sommet >= 0 && sommet < n ? static_cast<int>(sommet) : -1;
                out << "Arrivee=" << numero << std::endl << std::endl;
            }
            if (hors_du_graphe(arrivee, numero, "le sommet d'arrivee ")) return true;
            break;
        case Arrivee::tous:
            // arrivee.sommet stays at -1, which the display, the suggestion and the saved marker
            // all receive as "every vertex".
            out << "Arrivee : tous les sommets" << std::endl << std::endl;
            break;
    }
    Plus_courts_chemins(p.m, depart.sommet, p.chemins, p.dij);
    // Recorded once p.chemins is filled, so that a later save knows these paths exist and where
    // they start. Both are indices, not typed numbers.
    p.depart_des_chemins = depart.sommet;
    p.arrivee_des_chemins = arrivee.sommet;
    p.etapes_de_d = false;
    if (p.chemins.bellman_ford) out << "Plus courts chemins par Bellman-Ford (un poids est negatif) :\n";
    Affiche_chemins(p.m, p.sommets, depart.sommet, p.chemins, out, arrivee.sommet);
    if (arrivee.sommet >= 0) {
        // Paths of equal length are sought for a single arrival; when every vertex is asked for,
        // p.egaux keeps its previous content.
        Chemins_de_meme_distance(p.m, depart.sommet, p.chemins, arrivee.sommet, p.egaux);
        Affiche_chemins_egaux(p.sommets, p.egaux, out);
    }
    // In an undirected graph the arcs go both ways, so a vertex leading to a reached one is itself
    // reached and there is nothing to suggest.
    if (!p.non_oriente) Suggere_le_non_oriente(p, texte, depart.sommet, arrivee.sommet, out);
    return static_cast<bool>(out);
}

bool Demande_sommet(Programme& p, std::istream& in, std::ostream& out, bool& sommet_lu) {
    // Set first so that every early return leaves it false; callers need it because an invalid
    // number also returns true.
    sommet_lu = false;
    out << "Entrer le sommet de depart\n" << std::endl;
    if (!out) return false;
    std::int32_t lu;
    std::int64_t lignes = 0;
    // Reads from the stream buffer directly, which leaves the state flags of in unchanged even at
    // the end of the input.
    switch (Lire_entier(*in.rdbuf(), lu, lignes)) {
        case Lecture::fin:
            return false;
        case Lecture::entier:
            // Replaced only by a valid integer: after a wrong reply p.sommet keeps its former
            // value. Whether it lies in the graph is for the caller to check, as is the rest of
            // the line, which stays in the input.
            p.sommet = lu;
            sommet_lu = true;
            out << "Sommet=" << p.sommet << std::endl << std::endl;
            break;
        case Lecture::invalide:
        case Lecture::hors_limites:
            out << "Sommet de depart invalide." << std::endl << std::endl;
            // Drops the faulty line so that its remainder is not read as menu replies.
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            break;
    }
    return true;
}
