#pragma once

#include "LegacySource.h"

#include <QStringList>

// An old program's Access file read by a child process of the companion, which runs
// mdbtools' library (libmdb) on it: a damaged file can make that library crash, and then
// only the child ends; the import says the file is damaged and nothing is written. The
// library's own diagnostics (in English, on the child's error output) stay out of the
// clerk's messages.
//
// The child is the companion itself, started with the hidden command ChildCommand; it
// writes what it reads to its standard output as a binary stream (see LegacyChild.cpp).
class LegacyChild : public LegacySource {
public:
    // Reads the file's format and its tables' columns in a child. Throws EngineError
    // naming a missing, encrypted, damaged or unreadable file.
    explicit LegacyChild(const QString &path);

    QString formatName() const override { return m_format; }
    // The code page Jet 3 texts are read in, e.g. "CP932"; "UTF-16" for the later formats.
    QString textEncoding() const { return m_encoding; }
    QStringList tableNames() override;
    QList<LegacyColumn> columns(const QString &table) override;
    // Reads the table's rows in a child, passing each on as it arrives.
    void readRows(const QString &table,
                  const std::function<void(const QVariantList &row)> &row) override;

    // The hidden command's name, and what the child runs: `kensa ChildCommand FILE` writes
    // the format and the tables, `kensa ChildCommand FILE TABLE` the table's rows.
    static const QString ChildCommand;
    static int runChild(const QStringList &args);

private:
    QString m_path;
    QString m_format;
    QString m_encoding;
    QStringList m_tables;
    QList<QList<LegacyColumn>> m_columns;
};

// Why an Access file cannot be read at all, from its header alone: an empty text when
// nothing says so. An Access 2007 or later file encrypted with a database password keeps
// its pages encrypted, which the library cannot read.
QString unreadableAccessFile(const QString &path);
