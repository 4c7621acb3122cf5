#pragma once

#include <QStringList>

// `kensa bench [--years N] [--cases-per-year N] [--inspectors N] [--sections N] [--seed S]
// [--quick]`: makes a synthetic office in a temporary folder and runs every form and scope
// of the print menu by the per-statement path and by the fast path, printing one line per
// run. Returns 0 when every pair left the same table, 1 when one differs, 2 on wrong
// arguments.
int benchCommand(const QStringList &args);
