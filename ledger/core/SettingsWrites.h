#pragma once

#include "LedgerWrites.h"
#include "Sql.h"

#include <QString>

class Database;

// The writes of the settings window on the master tables 20検査員, 21公印 and 22諸定義, as
// functions of the open ledger and the boxes' texts. Each checks the boxes, builds its one
// statement and runs it.
namespace SettingsWrites {

using Outcome = LedgerWrites::Outcome;

inline const QString Added = QStringLiteral("台帳に新規登録しました");
inline const QString Changed = QStringLiteral("台帳を修正しました");

// The texts of the inspector boxes LabeledEdit1 to LabeledEdit5, as typed.
struct InspectorBoxes {
    QString year;      // 年度
    QString number;    // 検査員番号
    QString name;      // 検査員
    QString trade;     // 職種区分
    QString staffCode; // 職員コード, optional
};

// The texts of the numbering boxes LabeledEdit7 to LabeledEdit10, as typed.
struct BookBoxes {
    QString receiptName;   // 収受名
    QString receiptStart;  // 収受開始番号
    QString dispatchName;  // 発送名
    QString dispatchStart; // 発送開始番号
};

// The statements. 年度, 検査員番号 and the two start numbers go in as plain numbers: a text
// that is not a whole number (after trimming blanks), and an ID that is not one, throw
// EngineError before anything is built.
Sql kenAddLines(const InspectorBoxes &boxes);
Sql kenEditLines(const InspectorBoxes &boxes, const QString &idText);
Sql stpAddLines(const QString &sealType);
Sql stpEditLines(const QString &sealType, const QString &idText);
Sql ukeEditLines(const BookBoxes &boxes);

// The writes (Ken_Add, Ken_Edit into the inspector of that ID, Stp_Add, Stp_Edit into the
// seal of that ID, Uke_Edit into the numbering row 1). A box left blank is refused with its
// message; a failing statement ends in the operation's message.
Outcome addInspector(Database &db, const InspectorBoxes &boxes);
// The edits take the row as the window loaded it (every column): a row another clerk changed
// since is not written over (a conflict naming the columns); none: no comparison.
Outcome editInspector(Database &db, const InspectorBoxes &boxes, const QString &idText,
                      const std::optional<QVariantMap> &loaded = std::nullopt);
Outcome addSeal(Database &db, const QString &sealType);
Outcome editSeal(Database &db, const QString &sealType, const QString &idText,
                 const std::optional<QVariantMap> &loaded = std::nullopt);
Outcome editBooks(Database &db, const BookBoxes &boxes,
                  const std::optional<QVariantMap> &loaded = std::nullopt);

} // namespace SettingsWrites
