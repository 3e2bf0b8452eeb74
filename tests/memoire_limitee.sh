#!/bin/sh
# Le programme $1 sous chaque limite de memoire virtuelle de 2048 a 8192 Ko, par pas de
# 16 Ko, charge le graphe $2 puis repete un sommet : il fait tout le dialogue, ou
# s'arrete avec le statut 1 et "graphe : memoire insuffisante." ; jamais il n'avorte.
# Le statut 127 vient du chargeur du systeme, avant le programme.
set -u
programme="$1" graphe="$2"
sortie="$(mktemp)" erreur="$(mktemp)" attendue="$(mktemp)"
trap 'rm -f "$sortie" "$erreur" "$attendue"' EXIT
entree="$(printf 'c\n%s\ns\n12\nc\nabsent.txt\n' "$graphe")"
printf '%s\n' "$entree" | "$programme" >"$attendue" || { echo "sans limite : statut $?"; exit 1; }
fautes=0 complets=0 refus=0
limite=2048
while [ "$limite" -le 8192 ]; do
  statut=0
  printf '%s\n' "$entree" | (ulimit -v "$limite" && exec "$programme") >"$sortie" 2>"$erreur" || statut=$?
  case "$statut" in
    0) if cmp -s "$sortie" "$attendue"; then complets=$((complets + 1)); else
         echo "$limite Ko : statut 0, sortie incomplete"; fautes=$((fautes + 1)); fi ;;
    1) if [ "$(cat "$erreur")" = "graphe : memoire insuffisante." ]; then refus=$((refus + 1)); else
         echo "$limite Ko : statut 1, sortie d'erreur : $(head -c 200 "$erreur")"; fautes=$((fautes + 1)); fi ;;
    127) ;;
    *) echo "$limite Ko : statut $statut, sortie d'erreur : $(head -c 200 "$erreur")"; fautes=$((fautes + 1)) ;;
  esac
  limite=$((limite + 16))
done
echo "$complets dialogues complets, $refus refus de memoire, $fautes fautes"
[ "$fautes" -eq 0 ] && [ "$complets" -gt 0 ]
