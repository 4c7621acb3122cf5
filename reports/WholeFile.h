#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes a file whole or not at all. `write` fills a new temporary file beside the target
// and returns an error text (empty when done); every write, the flush to the disk and the
// close are checked, and only a whole file is renamed onto the target's name, replacing a
// file there (whose permissions it keeps). Anything else under that name (a link, a folder)
// is refused and never written through. Temporaries left by a run that was killed are removed
// first. Returns the reason of a failure in the clerk's words, empty when the file is there.
QString writeWholeFile(const QString &file, const std::function<QString(QIODevice &)> &write);
