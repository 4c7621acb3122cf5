#pragma once

#include <QString>
#include <QStringList>

class QDir;

// Files a process writes under a name of its own before they take their final name carry the
// process's number after a marker: ".name.kensa-PID-….part", "DB.mdb.import-PID-…". A process
// that was killed leaves them behind; the next one that writes there removes them.

// The number of this process as such a name carries it, after `marker`: "marker1234-".
QString ownedNamePart(const QString &marker);

// Removes the files of `dir` matching `patterns` whose process (the number after `marker`)
// has ended, with the journal an engine may have left beside each.
void removeStaleFiles(const QDir &dir, const QStringList &patterns, const QString &marker);
