#!/usr/bin/env bash
# A terminal smaller than 80 x 25 gets a notice, and keys typed meanwhile reach nobody; grown
# again, it gets the picture back.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_start_program "$ALBUMIST_KEYECHO"
e2e_wait_for "keyecho"
e2e_keys Up
e2e_wait_for "#1 00 48"

e2e_resize 70 25
e2e_wait_for "The window is 70 x 25; Albumist needs at least 80 x 25. Enlarge it."
e2e_expect_not_contains "keyecho"
e2e_resize 80 20
e2e_wait_for "The window is 80 x 20; Albumist needs at least 80 x 25. Enlarge it."
# Keys typed while the notice shows are dropped: nobody sees what they would act on.
e2e_keys Down
sleep 0.3
e2e_resize 100 30
e2e_wait_for "keyecho: every key"
e2e_keys Left
e2e_wait_for "#2 00 4B"
e2e_expect_not_contains "00 50"
e2e_expect_contains "keyecho: every key as hex"
e2e_expect_contains "#1 00 48"
e2e_expect_not_contains "Albumist needs"
e2e_resize 80 25
e2e_wait_for "display type 7"
e2e_keys C-]
e2e_wait_exit >/dev/null
e2e_expect_tty_restored
e2e_pass
