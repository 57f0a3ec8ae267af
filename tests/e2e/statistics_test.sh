#!/usr/bin/env bash
# Add / Statistics on a real terminal: the table with its bars, another grouping and order, the
# totals beside F9's, and Esc giving the worksheet back as it was; then the missing numbers of
# each country written by File / Print.
source "$(dirname "$0")/lib.sh"
e2e_setup

CSV_TOOL="$ALBUMIST_BUILD_DIR/csv/albumist-csv"
[[ -x "$CSV_TOOL" ]] || e2e_fail "not built: $CSV_TOOL"

{
  echo "Catalog No,Description,Country,Type,Number Owned,Purchase Price,Market Value"
  echo "5,Eagle,Peru,Sheet,2,4,5"
  echo "3,Condor,Chile,Booklet Pane,1,25,20"
  echo "1,Llama,peru,Sheet,3,1,1"
  echo "9,Cactus,Chile,Sheet,1,0,2"
  echo "2,Andes,Peru,Plate Block,1,3,0.5"
  echo "6,Volcano,Chile,Sheet,1,1,1"
} >stats.csv
"$CSV_TOOL" import stats.csv -o STATS.Stm >/dev/null || e2e_fail "import failed"

e2e_start
e2e_wait_for "Ready"
e2e_load "STATS"
e2e_wait_for "Volcano"
before=$(e2e_settled_screen)

e2e_keys M-a
e2e_wait_for "Statistics"
e2e_keys Enter
e2e_wait_for "Statistics by Country, largest value first"
# Chile 23 of 36.5 at market (63%): six full blocks and a half; Peru and peru are one country.
e2e_wait_row 5 "Chile            3      3        26.00        23.00        -3.00 ██████▌     63%"
e2e_expect_row 6 "Peru             3      6         8.00        13.50         5.50 ███▌        37%"
e2e_expect_row 23 "Total            6      9        34.00        36.50         2.50 ██████████ 100%"
e2e_expect_row 25 "C=Country T=Type O=Condition I=Issue yr A=Acq yr N=Name V=Value P=Print Esc"
statistics_totals=$(e2e_row 23 | cut -c27-51)

e2e_keys t
e2e_wait_for "Statistics by Type, largest value first"
e2e_wait_row 5 "Booklet Pane"
e2e_keys n
e2e_wait_for "Statistics by Type, in name order"
e2e_wait_row 5 "Booklet Pane"
e2e_expect_row 6 "Plate Block"
e2e_expect_row 7 "Sheet            4      7         6.00        16.00        10.00 ████▌       44%"

e2e_keys Escape
e2e_wait_gone "Statistics by Type"
e2e_wait_screen "$before" "Esc did not give the worksheet back as it was"

# F9 shows the totals the statistics showed.
e2e_keys F9
e2e_wait_row 25 "36.50"
f9=$(e2e_row 25)
[[ ${f9:41:12} == "${statistics_totals:0:12}" ]] ||
  e2e_fail "purchase total: F9 ${f9:41:12}, statistics ${statistics_totals:0:12}"
[[ ${f9:65:12} == "${statistics_totals:13:12}" ]] ||
  e2e_fail "market total: F9 ${f9:65:12}, statistics ${statistics_totals:13:12}"

# File / Print, M, then C: a block per country, numbers in number order.
e2e_file_item p "Print All, a Range or Missing?"
e2e_keys m
e2e_wait_for "worksheet, or of each country?"
e2e_keys c
e2e_wait_gone "worksheet, or of each country?"
e2e_wait_for "Ready"
e2e_wait_saved STATS.Mis
expected=$'\r\n  Chile\r\n  -----\r\n\r\n  Starting with # 3 --- 1 to 2 are missing at top of worksheet.\r\n\r\n\r\n  Found:      3.          Missing are:       4.    Through      5.\r\n\r\n  Found:      6.          Missing are:       7.    Through      8.\r\n\r\n  Peru\r\n  ----\r\n\r\n  Found:      2.          Missing are:       3.    Through      4.\r\n\r\n'
title=$'\r\n'$(printf '=%.0s' {1..78})$'\r\n  Summary of catalog numbers missing from Albumist file STATS on '$(date +%m-%d-%Y)$'\r\n'$(printf '=%.0s' {1..78})$'\r\n'
[[ $(cat STATS.Mis; echo x) == "$title$expected"$(printf '=%.0s' {1..80})$'\r\nx' ]] ||
  e2e_fail "STATS.Mis by country: $(od -c STATS.Mis | tail -30)"

e2e_stop
e2e_pass
