#!/bin/sh
# Le programme $1 sous des limites de memoire virtuelle (ulimit -v) : il charge le graphe
# $2 puis repete un sommet. De 2048 a 8192 Ko, par pas de 16 Ko, il fait tout le
# dialogue, ou s'arrete avec le statut 1 et "graphe : memoire insuffisante." (127 : le
# chargeur du systeme a echoue, avant le programme). Puis, en descendant sous 2048 Ko
# jusqu'au premier autre statut (la bibliotheque C qui echoue a son propre demarrage),
# de meme. Jamais il n'avorte, et le refus de memoire a ete vu au moins une fois.
set -u
programme="$1" graphe="$2"
sortie="$(mktemp)" erreur="$(mktemp)" attendue="$(mktemp)"
trap 'rm -f "$sortie" "$erreur" "$attendue"' EXIT
entree="$(printf 'c\n%s\ns\n12\nc\nabsent.txt\n' "$graphe")"
printf '%s\n' "$entree" | "$programme" >"$attendue" || { echo "sans limite : statut $?"; exit 1; }
fautes=0 complets=0 refus=0

# Essaie la limite $1 (Ko) ; rend 0 si le statut est admis, 1 sinon.
essaie() {
  statut=0
  printf '%s\n' "$entree" | (ulimit -v "$1" && exec "$programme") >"$sortie" 2>"$erreur" || statut=$?
  case "$statut" in
    0) cmp -s "$sortie" "$attendue" && { complets=$((complets + 1)); return 0; }
       echo "$1 Ko : statut 0, sortie incomplete" ;;
    1) [ "$(cat "$erreur")" = "graphe : memoire insuffisante." ] && { refus=$((refus + 1)); return 0; }
       echo "$1 Ko : statut 1, sortie d'erreur : $(head -c 200 "$erreur")" ;;
    127) [ "$3" = tolere ] && return 0 ;;
  esac
  [ "$2" = bord ] && [ "$statut" -ne 134 ] && return 1
  echo "$1 Ko : statut $statut, sortie d'erreur : $(head -c 200 "$erreur")"
  fautes=$((fautes + 1))
  return 1
}

limite=2048
while [ "$limite" -le 8192 ]; do
  essaie "$limite" plage tolere
  limite=$((limite + 16))
done
limite=2040
while [ "$limite" -gt 0 ] && essaie "$limite" bord non; do
  limite=$((limite - 8))
done
echo "$complets dialogues complets, $refus refus de memoire (bord du demarrage a $limite Ko), $fautes fautes"
[ "$fautes" -eq 0 ] && [ "$complets" -gt 0 ] && [ "$refus" -gt 0 ]
