// Les allocations du programme : un chargement reussi n'en fait aucune, et chacune
// refusee arrete le programme par le message de la memoire. operator new est remplace
// pour tout cet executable, a part des autres tests : AddressSanitizer garde dans
// ceux-la ses verifications de new et delete.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <sstream>
#include <streambuf>

#include "dialogue/programme.h"
#include "lectures.h"
#include "terminal/console.h"
#include "terminal/editeur.h"

// Nombre d'appels de operator new depuis le lancement. Dans compte_allocations.cpp : un
// operator delete remplace visible ici serait melange par GCC a ses appelants.
long Allocations_faites();
// Refuse la n-ieme allocation a partir de maintenant (n >= 1).
void Refuse_l_allocation(long n);

namespace {

TEST(Allocations, UnChargementNAlloueRien) {
    std::string texte = "100\n";
    for (int i = 0; i < 50000; ++i) texte += std::to_string(i % 100) + " " + std::to_string(i % 97) + " " + std::to_string(i) + "\n";
    texte += "-1\n";
    Dossier_temporaire dossier;
    const std::string nom = dossier.Ecrit("graphe.txt", texte);
    for (const bool par_le_nom : {false, true})
        EXPECT_EQ(Pour_chaque_noyau_et_lecteur({{64, 1000}, {CAPACITE_TAMPON, 1000}}, [&](const Noyau& noyau, const Lecteur& lecteur,
                                                                                         Memoire_de_chargement& memoire) {
                      Source_texte source = Source_de(texte, lecteur);
                      Matrice m = Matrice_vide(7);
                      const long avant = Allocations_faites();
                      const Chargement r =
                          par_le_nom ? Charge_fichier(nom, m, memoire, noyau) : Lire_graphe(source, m, memoire, noyau);
                      const long pendant = Allocations_faites() - avant;
                      if (r.etat != Chargement::charge) return "refuse : " + r.raison;
                      if (pendant != 0) return std::to_string(pendant) + " allocations";
                      return m.matrice[99][49999 % 97] == 49999 ? std::string() : std::string("graphe faux");
                  }),
                  "")
            << (par_le_nom ? "Charge_fichier" : "Lire_graphe");
}

// Une sortie qui jette tout sans rien allouer.
class Sortie_perdue : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Un dialogue qui passe par chaque chemin qui alloue : demarrage, chargement reussi,
// refuse, introuvable, nom trop long, sommets lu et invalide ; avec --complet, aussi
// l'affichage, les plus courts chemins et la sauvegarde, nouvelle puis remplacee. Rend
// son statut.
class Dialogue_complet {
public:
    Dialogue_complet()
        : in_("c\n" + dossier_.Ecrit("g.txt", "3\n0 1 4\n-1\n") + "\nc\n" + dossier_.Ecrit("f.txt", "3 0 150 4 -1") +
                  "\nc\n" + dossier_.Chemin() + "/absent.txt\nc\n" + std::string(300, 'x') + "\ns\n12\nl\nabc\n" +
                  "c\n" + dossier_.Chemin() + "/g.txt\na\nl\n0\ns\n" + dossier_.Chemin() + "/sauve.txt\ns\n" +
                  dossier_.Chemin() + "/sauve.txt\no\nq\n"),
          out_(&perdue_),
          avant_(std::filesystem::current_path()) {
        // Le "12" que S recoit pour nom, avec --complet, est sauvegarde dans le dossier du
        // test.
        std::filesystem::current_path(dossier_.Chemin());
    }
    ~Dialogue_complet() { std::filesystem::current_path(avant_); }

    // Le dialogue, de son debut, chaque fois dans le meme dossier ; le test n'y alloue
    // rien.
    int Joue(bool complet) {
        in_.clear();
        in_.seekg(0);
        std::remove("sauve.txt");
        std::remove("12");
        const auto p = std::make_unique<Programme>();
        p->complet = complet;
        return Boucle_principale(*p, in_, out_);
    }

    // Les allocations de A puis L sur un graphe charge, avec --complet.
    long Allocations_de_A_et_L() {
        std::istringstream in("c\n" + dossier_.Chemin() + "/g.txt\n");
        const auto p = std::make_unique<Programme>();
        p->complet = true;
        Boucle_principale(*p, in, out_);
        std::istringstream a_et_l("a\nl\n0\n");
        const long avant = Allocations_faites();
        Boucle_principale(*p, a_et_l, out_);
        return Allocations_faites() - avant;
    }

private:
    Dossier_temporaire dossier_;
    std::istringstream in_;
    Sortie_perdue perdue_;
    std::ostream out_;
    std::filesystem::path avant_;
};

// Chaque allocation du demarrage et du dialogue, refusee a son tour : le message de la
// memoire et le statut 1, jamais un abandon ni une autre fin.
TEST(Allocations, ChaqueRefusArreteParLeMessageDeLaMemoire) {
    Dialogue_complet dialogue;
    // La table des noyaux, remplie au premier chargement seulement, l'est deja dans
    // chaque essai : le compte vaut pour eux tous.
    Noyaux();
    for (const bool complet : {false, true}) {
        const long avant = Allocations_faites();
        ASSERT_EQ(dialogue.Joue(complet), 0);
        const long allocations = Allocations_faites() - avant;
        ASSERT_GT(allocations, 10) << "le dialogue n'alloue presque rien : il ne passe pas ou il faut";
        for (long n = 1; n <= allocations; ++n)
            EXPECT_EXIT(
                {
                    std::set_new_handler(Memoire_epuisee);
                    Refuse_l_allocation(n);
                    dialogue.Joue(complet);
                    std::_Exit(0);
                },
                ::testing::ExitedWithCode(1), "^graphe : memoire insuffisante\\.\r?\n$")
                << "allocation " << n << " sur " << allocations << (complet ? ", --complet" : "");
        std::printf("%ld allocations refusees tour a tour%s\n", allocations, complet ? ", --complet" : "");
    }
}

TEST(Allocations, AfficherEtLancerNAllouentRien) {
    Dialogue_complet dialogue;
    EXPECT_EQ(dialogue.Allocations_de_A_et_L(), 0);
}

// L'editeur de ligne n'alloue rien par touche au-dela de la croissance de la ligne : une
// fois la ligne grandie, la retaper et l'editer (fleches, effacements, accents, ligne
// plus large que l'ecran) n'alloue plus.
TEST(Allocations, UneToucheNAlloueRien) {
    Editeur editeur(nullptr);
    editeur.Commence();
    editeur.Largeur(20);
    const std::string touches = "exemples/donn\xC3\xA9" "es_\xE4\xB8\xAD.txt\x1b[D\x1b[D\x7f\x1b[H\x1b[3~\x05x\x15";
    const auto tape = [&] {
        for (const char o : touches) {
            editeur.Recoit(static_cast<unsigned char>(o));
            editeur.Ecran().clear();
        }
    };
    tape();
    const long avant = Allocations_faites();
    tape();
    tape();
    EXPECT_EQ(Allocations_faites() - avant, 0);
}

}  // namespace
