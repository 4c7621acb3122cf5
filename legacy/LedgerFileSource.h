#pragma once

#include "Database.h"
#include "LegacySource.h"

// This program's own ledger file read as the source of an import (the way from one PC's
// DB.mdb to a server database): its tables, columns and rows as the import reads an old
// Access file's. Integer columns read as Long, real ones as Double, texts as Memo.
class LedgerFileSource : public LegacySource {
public:
    // Opens the file; throws EngineError when it cannot be opened.
    explicit LedgerFileSource(const QString &path);
    QString formatName() const override;
    QStringList tableNames() override;
    QList<LegacyColumn> columns(const QString &table) override;
    void readRows(const QString &table,
                  const std::function<void(const QVariantList &row)> &row) override;
    void release() override { m_db.close(); }

private:
    Database m_db;
};

// Whether the file is an embedded ledger file (SQLite 3), by its first bytes.
bool isLedgerFile(const QString &path);
