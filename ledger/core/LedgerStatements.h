#pragma once

#include "EntryBoxes.h"
#include "Sql.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The statements of the four ledger writes, built from the entry boxes' texts and the values
// the shared state gives. Each value keeps the office's text (a box's text trimmed by the rule
// QuoteBoxValue, or as typed) and goes to the engine as its column stores it; a text that
// does not fit its numeric column throws EngineError while the statement is built, so that
// nothing is sent.
namespace LedgerStatements {

// The entry boxes' texts (Edit6 -> "市道1号線舗装工事"); a missing box reads "".
using BoxTexts = QHash<Box, QString>;

// 登録: Insert Into 10工事検査台帳 (…) VALUES (…)
Sql appendLines(const BoxTexts &boxes, const QString &receiptNo, const QString &dispatchNo,
                const QString &yearText, const QString &inspector, const QString &trade);
// 修正 of page ①.
Sql editLines(const BoxTexts &boxes, const QString &yearText, const QString &inspector,
              const QString &trade, qint64 id);
// 上書 of page ②.
Sql resultLines(const BoxTexts &boxes, qint64 id);
// 上書 of page ③.
Sql dispatchLines(const BoxTexts &boxes, qint64 id);

} // namespace LedgerStatements
