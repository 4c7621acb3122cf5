#pragma once

#include <QString>

// The receipt and dispatch numbers of a new case, from the office's two numbering books.
namespace Numbering {

// The sequence of a new case within its fiscal year, from the lowest and highest ID of the
// year's cases read at registration: LastId - FirstId + 1 when the year has a case, 0 when
// it has none (the year's first case takes the start number itself).
inline qint64 sequence(bool yearHasCase, qint64 firstId, qint64 lastId) {
    return yearHasCase ? lastId - firstId + 1 : 0;
}

// A book name followed by start + sequence, written with at least four digits ("工検0012").
inline QString bookNumber(const QString &bookName, qint64 startNo, qint64 seq) {
    return bookName + QStringLiteral("%1").arg(startNo + seq, 4, 10, QLatin1Char('0'));
}

} // namespace Numbering
