#pragma once

#include "EntryBoxes.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The statements of the four ledger writes, built as lines from the entry boxes' texts.
// They are kept apart from the window so that every line can be checked.
namespace LedgerStatements {

// The entry boxes' texts (Edit6 -> "市道1号線舗装工事"); a missing box reads "".
using BoxTexts = QHash<Box, QString>;

// 登録: Insert Into 10工事検査台帳 (…) VALUES (…)
QStringList appendLines(const BoxTexts &boxes, const QString &receiptNo, const QString &dispatchNo,
                        const QString &yearText, const QString &inspector, const QString &trade);
// 修正 of page ①.
QStringList editLines(const BoxTexts &boxes, const QString &yearText, const QString &inspector,
                      const QString &trade, const QString &idText);
// 上書 of page ②.
QStringList resultLines(const BoxTexts &boxes, const QString &idText);
// 上書 of page ③.
QStringList dispatchLines(const BoxTexts &boxes, const QString &idText);

} // namespace LedgerStatements
