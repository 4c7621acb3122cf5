#pragma once

#include "SettingsWrites.h"

#include <QPoint>
#include <QString>

class Database;
class TableDataset;
class QWidget;

using SettingsWrites::BookBoxes;
using SettingsWrites::InspectorBoxes;

// The settings window's writes on the master tables 20検査員, 21公印 and 22諸定義. Stateless:
// a button makes one for its call. Each write is the ledger core's; this class reads the
// table again after a written row and shows the outcome's message at the given place.
class TKanri {
public:
    // The writes run on the ledger window's connection. Messages appear at `messageAt` on
    // the screen. Nothing is owned.
    TKanri(Database &db, QPoint messageAt, QWidget *parent = nullptr);

    // True when the row was written and the table read again; false when a box was refused
    // or the write failed (its message has been shown).
    bool Ken_Add(const InspectorBoxes &boxes, TableDataset &inspectors);
    // Writes the boxes into the current row of `inspectors`.
    bool Ken_Edit(const InspectorBoxes &boxes, TableDataset &inspectors);
    bool Stp_Add(const QString &sealType, TableDataset &seals);
    // Writes the seal type into the current row of `seals`.
    bool Stp_Edit(const QString &sealType, TableDataset &seals);
    // Always writes the row whose ID is 1.
    bool Uke_Edit(const BookBoxes &boxes, TableDataset &books);

private:
    // Shows the outcome; a written row is followed by a fresh read of the table (a failing
    // read ends in the operation's message too).
    bool finish(const SettingsWrites::Outcome &outcome, const QString &operation,
                TableDataset &table);

    Database &m_db;
    QPoint m_at;
    QWidget *m_parent;
};
