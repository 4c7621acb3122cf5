#pragma once

#include "LegacySource.h"

#include <memory>

// An Access file read through mdbtools' library (libmdb), never written. Texts come out as
// the file's own characters: Jet 4 keeps them in UTF-16; Jet 3 keeps them in a code page,
// which is the one the file's header names, or CP932 (the Japanese offices' code page)
// when the header names none or one the system cannot decode.
class MdbReader : public LegacySource {
public:
    // Opens the file for reading. Throws EngineError when it is missing or is not an Access
    // file libmdb can read.
    explicit MdbReader(const QString &path);
    ~MdbReader() override;
    MdbReader(const MdbReader &) = delete;
    MdbReader &operator=(const MdbReader &) = delete;

    // "Jet 3", "Jet 4" or "ACE" (Access 2007 and later).
    QString formatName() const override;
    // The code page Jet 3 texts are read in, e.g. "CP932"; "UTF-16" for the later formats.
    QString textEncoding() const;

    // The file's own tables, without Access's system tables; throws EngineError.
    QStringList tableNames() override;
    // The table's columns in stored order with their Access types; throws EngineError.
    QList<LegacyColumn> columns(const QString &table) override;
    // Calls row once per stored row, values in column order; throws EngineError.
    void readRows(const QString &table,
                  const std::function<void(const QVariantList &row)> &row) override;
    // Closes the file; nothing can be read afterwards.
    void release() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Empty where this build reads Access files; otherwise why not, and the way round it, for
// the clerk (the Windows build has no libmdb).
QString accessReadingUnavailable();
