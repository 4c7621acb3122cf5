#pragma once

#include <QString>

enum class BackupOutcome { Made, TargetExists };

// Copies the ledger file at `source` to `target` through the engine, as one consistent
// snapshot of what was committed even while another program is writing, and checks the copy
// (the engine's integrity check) before it takes the backup's name. The copy is written
// under a temporary name beside `target` and renamed into place without ever replacing a
// file: TargetExists when one is there (before or meanwhile), and the file is untouched.
// Throws EngineError with the reason when no sound copy could be made (the file stayed
// busy, the folder is not writable, the copy failed its check); no file is left behind.
BackupOutcome backupLedgerFile(const QString &source, const QString &target);
