#!/bin/sh
# Le programme $1 sous des limites de memoire virtuelle (ulimit -v) de 8192 Ko a 16 Ko,
# par pas de 16 Ko : il charge le graphe $2 puis repete un sommet. Chaque bande de
# limites au meme effet est nommee. Trois effets sont admis, dans cet ordre en
# descendant : tout le dialogue ; le statut 1 et "graphe : memoire insuffisante." ; un
# echec avant le programme, sans rien sur la sortie standard (statut 127 du chargeur
# du systeme ou de la bibliotheque C, ou SIGSEGV dans le demarrage de celle-ci), qui ne
# laisse au-dessous de lui que des echecs du meme genre. Tout autre effet (un abandon,
# une sortie incomplete, un autre message) est une faute, et le refus de memoire doit
# avoir ete vu.
set -u
programme="$1" graphe="$2"
sortie="$(mktemp)" erreur="$(mktemp)" attendue="$(mktemp)" entree="$(mktemp)"
trap 'rm -f "$sortie" "$erreur" "$attendue" "$entree"' EXIT
printf 'c\n%s\ns\n12\nc\nabsent.txt\n' "$graphe" >"$entree"
"$programme" <"$entree" >"$attendue" || { echo "sans limite : statut $?"; exit 1; }

# L'effet de la limite $1 (Ko), dans $effet : complet, refus, avant-le-programme:statut
# ou faute:statut. Le shell ne dit rien d'un programme tue.
essaie() {
  statut=0
  { (ulimit -v "$1" && exec "$programme") <"$entree" >"$sortie" 2>"$erreur" || statut=$?; } 2>/dev/null
  effet="faute:$statut"
  case "$statut" in
    0) cmp -s "$sortie" "$attendue" && effet=complet ;;
    1) read -r ligne <"$erreur" && [ "$ligne" = "graphe : memoire insuffisante." ] && [ "$(wc -l <"$erreur")" -eq 1 ] &&
         effet=refus ;;
    127 | 139) [ -s "$sortie" ] || effet="avant-le-programme:$statut" ;;
  esac
}

fautes=0 refus=0 complets=0 avant=0 bande="" haut=0 limite=8192
# Nomme la bande en cours, de $haut a $1 Ko.
ferme() { [ -n "$bande" ] && echo "$haut a $1 Ko : $bande"; }
while [ "$limite" -gt 0 ]; do
  essaie "$limite"
  case "$effet" in
    complet) complets=$((complets + 1)) ;;
    refus) refus=$((refus + 1)) ;;
    avant-le-programme:*) avant=$((avant + 1)) ;;
    *) fautes=$((fautes + 1)) && echo "$limite Ko : $effet, sortie d'erreur : $(head -c 200 "$erreur")" ;;
  esac
  # Le programme qui tourne sous un echec avant lui : cet echec ne vient pas de la
  # limite, ou le programme a echoue avant d'ecrire.
  case "$effet" in
    complet | refus) [ "$avant" -eq 0 ] || { fautes=$((fautes + 1)) && echo "$limite Ko : $effet sous un echec avant le programme"; } ;;
  esac
  if [ "$effet" != "$bande" ]; then
    ferme $((limite + 16))
    bande="$effet" haut="$limite"
  fi
  limite=$((limite - 16))
done
ferme 16
echo "$complets dialogues complets, $refus refus de memoire, $avant echecs avant le programme, $fautes fautes"
[ "$fautes" -eq 0 ] && [ "$complets" -gt 0 ] && [ "$refus" -gt 0 ]
