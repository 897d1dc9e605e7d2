# SPDX-License-Identifier: GPL-3.0-or-later
# Statistics shared by the comparison scripts (sourced, not run).

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The median of the ratios OURS/BARE of runs taken back to back: both lists hold one
# number a line, run by run. Steadier than the ratio of the medians on a shared
# machine, whose speed drifts from run to run while runs taken together drift together.
median_ratio() { paste <(printf '%s' "$1") <(printf '%s' "$2") | awk '{ print $2 / $1 }' | median; }
