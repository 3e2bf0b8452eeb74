#include "dialogue/programme.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "aides.h"
#include "dialogues_attendus.h"

namespace {


const std::string M = ECRAN_MENU;
const std::string F = QUESTION_FICHIER;
const std::string S = QUESTION_SOMMET;

TEST(Programme, EtatAuDemarrage) {
    Programme p;
    EXPECT_EQ(p.m.nb_sommets, 7);
    for (const auto& ligne : p.m.matrice)
        for (int valeur : ligne) ASSERT_EQ(valeur, -1);
}

TEST(Programme, Dialogues) {
    Dossier_temporaire dossier;
    Prepare_dossier_des_dialogues(dossier);
    // Le dossier des fichiers de la table est le dossier courant du dialogue.
    const std::filesystem::path avant = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::u8path(dossier.Chemin()));
    for (const Dialogue_attendu& c : Dialogues_du_menu()) {
        Programme p;
        const Dialogue d = Joue(p, c.entree);
        EXPECT_EQ(d.sortie, c.sortie) << '"' << c.entree << '"';
        EXPECT_EQ(d.statut, 0) << '"' << c.entree << '"';
    }
    std::filesystem::current_path(avant);
}

TEST(Programme, UnSommetInvalideGardeLeSommetPrecedent) {
    Programme p;
    Joue(p, "s\n12\ns\nabc\n");
    EXPECT_EQ(p.sommet, 12);
}

TEST(Programme, ChargeLeGrapheParLeMenu) {
    Dossier_temporaire dossier;
    const std::string bon = dossier.Ecrit("bon.txt", "3\n0 1 4\n1 2 7\n-1\n");
    const std::string mauvais = dossier.Ecrit("mauvais.txt", "3\n0 1 4\n1 2 x\n-1\n");
    Programme p;

    EXPECT_EQ(Joue(p, "C\n" + bon + "\n").sortie, M + F + M);
    EXPECT_EQ(p.m.nb_sommets, 3);
    EXPECT_EQ(p.m.matrice[0][1], 4);
    EXPECT_EQ(p.m.matrice[1][2], 7);
    EXPECT_EQ(p.m.matrice[2][2], 0);
    EXPECT_EQ(p.m.matrice[3][3], -1);
    EXPECT_EQ(p.mon_fichier, bon);

    const Matrice avant = p.m;
    EXPECT_EQ(Joue(p, "c\n\n" + mauvais + "\n").sortie,
              M + F + F + "Le graphe n'a pas ete charge : ligne 3, entier attendu.\n" + M);
    EXPECT_EQ(std::memcmp(&avant, &p.m, sizeof avant), 0);
}

// Un fichier valide coupe a chaque longueur : il se charge entier des que son -1 final
// est la, sinon il donne la ligne d'erreur et le graphe reste tel quel.
TEST(Programme, FichierTronqueAChaqueLongueur) {
    const std::string texte = "4\r\n0 1 12\r\n1 2 -7\r\n\t2 3 +300\r\n3 0 2147483647\r\n-1\r\nsuite ignoree\r\n";
    const std::size_t complet = texte.find("-1\r\n") + 2;
    Dossier_temporaire dossier;
    Matrice initial = Matrice_vide(7);
    initial.matrice[0][1] = 55;
    initial.matrice[6][5] = 65;
    Programme charge;
    charge.m = initial;
    ASSERT_EQ(Joue(charge, "c\n" + dossier.Ecrit("complet.txt", texte) + "\n").sortie, M + F + M);

    Programme p;
    for (std::size_t longueur = texte.size() + 1; longueur-- > 0;) {
        const std::string nom = dossier.Ecrit("coupe.txt", texte.substr(0, longueur));
        p.m = initial;
        const std::string sortie = Joue(p, "c\n" + nom + "\n").sortie;
        if (longueur >= complet) {
            EXPECT_EQ(sortie, M + F + M) << longueur;
            EXPECT_EQ(Difference(charge.m, p.m), "") << longueur;
        } else {
            EXPECT_EQ(sortie, M + F + "Le graphe n'a pas ete charge : fin du fichier avant le -1 final.\n" + M)
                << longueur;
            EXPECT_EQ(Difference(initial, p.m), "") << longueur;
        }
    }
}

// Sortie qui accepte budget octets puis echoue, comme un disque plein.
class Sortie_limitee : public std::streambuf {
public:
    explicit Sortie_limitee(std::size_t budget) : budget_(budget) {}
    std::string ecrit;

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (ecrit.size() == budget_) return traits_type::eof();
        ecrit.push_back(traits_type::to_char_type(c));
        return c;
    }

private:
    std::size_t budget_;
};

// Sortie qui garde ce qu'on lui ecrit et n'echoue qu'au vidage, des que le total depasse
// budget octets : seul un flux vide a temps voit l'echec.
class Sortie_au_vidage : public std::streambuf {
public:
    explicit Sortie_au_vidage(std::size_t budget) : budget_(budget) { setp(zone_, zone_ + sizeof zone_); }
    std::string ecrit;

protected:
    int sync() override {
        const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        if (ecrit.size() + n > budget_) return -1;
        ecrit.append(pbase(), n);
        setp(zone_, zone_ + sizeof zone_);
        return 0;
    }
    int_type overflow(int_type) override { return traits_type::eof(); }  // zone assez grande ici

private:
    std::size_t budget_;
    char zone_[4096];
};

// Des que la sortie echoue, la boucle rend 1 sans plus rien lire : a l'ecriture (disque
// plein, apres budget octets), ou seulement au vidage (chaque ecran, question ou message
// est vide aussitot, sinon l'echec ne se verrait qu'apres une lecture de plus).
TEST(Programme, SortieEnEchec) {
    enum Echec { a_l_ecriture, au_vidage };
    struct Cas {
        Echec echec;
        std::string entree;
        std::size_t budget;
        std::string non_lu;
    };
    const Cas cas[] = {
        {a_l_ecriture, "s\n1\n", 0, "s\n1\n"},
        {a_l_ecriture, "s\n1\n", M.size() - 1, "s\n1\n"},
        {a_l_ecriture, "s\n1\n", M.size() + S.size() - 1, "1\n"},  // question du sommet
        {a_l_ecriture, "s\n1\nq\n", M.size() + S.size() + 5, "\nq\n"},  // echo du sommet
        {a_l_ecriture, "c\nx\n", M.size() + 3, "x\n"},                 // question du fichier
        {a_l_ecriture, "c\n/absent\nq\n", M.size() + F.size() + 2, "q\n"},
        {a_l_ecriture, "a\nq\n", M.size() * 2 - 1, "q\n"},
        {au_vidage, "s\n1\n", M.size() - 1, "s\n1\n"},
        {au_vidage, "c\nx\n", M.size(), "x\n"},                       // question du fichier
        {au_vidage, "s\n1\n", M.size(), "1\n"},                       // question du sommet
        {au_vidage, "s\n1\nq\n", M.size() + S.size(), "\nq\n"},       // echo du sommet
        {au_vidage, "c\n/absent\nq\n", M.size() + F.size(), "q\n"},  // introuvable
        {au_vidage, "a\nq\n", M.size() * 2 - 1, "q\n"},
    };
    for (const Cas& c : cas) {
        const std::string rangee = std::string(c.echec == au_vidage ? "au vidage, " : "") + '"' + c.entree + "\" " +
                                   std::to_string(c.budget);
        Programme p;
        std::istringstream in(c.entree);
        Sortie_limitee limitee(c.budget);
        Sortie_au_vidage vidage(c.budget);
        std::ostream out(c.echec == au_vidage ? static_cast<std::streambuf*>(&vidage) : &limitee);
        EXPECT_EQ(Boucle_principale(p, in, out), 1) << rangee;
        if (c.echec == a_l_ecriture) {
            EXPECT_EQ(limitee.ecrit.size(), c.budget) << rangee;
        }
        EXPECT_EQ(Non_lu(in), c.non_lu) << rangee;
    }
}

}  // namespace
