/*
 * Holds the one table of entry boxes for the three pages, plus the lookups over it. A box's line
 * is found by its enum value. A ledger column is mapped to the box that writes it. A box is
 * converted to and from its control name through Qt's meta-enum. The table is built once, on first
 * use, and handed out by reference, so references into it stay valid. Each lookup is a linear scan
 * in the table's declared order.
 */
#include "EntryBoxes.h"

#include "EngineError.h"

#include <QMetaEnum>

using L = EntryBox::Load;

namespace {
// One-letter aliases keep the table lines short. Flags combine with |; for example, G | K | R is 1
// | 4 | 8 = 13.
constexpr int G = EntryBox::Grey;
constexpr int H = EntryBox::Hidden;
constexpr int K = EntryBox::NotCleared;
constexpr int R = EntryBox::RightAligned;
constexpr int P = EntryBox::Plain;

// clang-format off
QList<EntryBox> makeTable()
{
    // name, page, caption, group, column, load, initial, flags, hint, width, row, slot,
    // caption button, its hint
    return {
        // Page ① 検査依頼受付
        {Box::Edit1, 1, "ID", "", "ID", L::Column, "", G, "入力不要", 48, 0, 0, "", ""},
        {Box::Edit2, 1, "受付日", "", "受付日", L::Column, "", P, "", 56, 0, 1, "SpeedButton3", "受付日"},
        {Box::Edit24, 1, "", "", "受付月", L::Column, "0", H, "受付月", 30, 0, 99, "", ""},
        {Box::Edit3, 1, "時間", "", "時間", L::Column, "", P, "", 52, 0, 2, "SpeedButton2", "時間"},
        {Box::Edit37, 1, "工事番号", "", "工事番号", L::Column, "", P, "", 80, 0, 3, "", ""},
        {Box::Edit38, 1, "備　　考", "", "備考", L::Column, "", P, "", 90, 0, 4, "SpeedButton14", ""},
        {Box::Edit6, 1, "工　事　名", "", "工事名", L::Column, "", P, "", 330, 0, 5, "", ""},
        {Box::Edit36, 1, "業　者　名", "", "請負業者名", L::Column, "", P, "", 250, 0, 6, "", ""},
        {Box::Edit20, 1, "契約区分", "", "契約区分", L::Column, "契約依頼", P, "", 68, 1, 0, "", ""},
        {Box::Edit18, 1, "検査区分", "", "検査区分", L::Column, "完成検査", P, "", 84, 1, 1, "", ""},
        {Box::Edit7, 1, "業種名称", "", "業種名称", L::Column, "土木一式工事", P, "", 96, 1, 2, "", ""},
        {Box::Edit19, 1, "工事区分", "", "工事区分", L::Column, "土木", P, "", 64, 1, 3, "", ""},
        {Box::Edit21, 1, "", "", "請負金額", L::Column, "0", H, "", 80, 1, 99, "", ""},
        {Box::Edit8, 1, "請負金額(円)", "", "", L::AmountManYen, "0", R, "", 80, 1, 4, "", ""},
        {Box::Edit9, 1, "(自)", "当初工期", "工期自", L::Column, "", P, "（自）当初工期", 72, 1, 5, "SpeedButton6", "自"},
        {Box::Edit10, 1, "(至)", "当初工期", "工期至", L::Column, "", P, "（至）当初工期", 72, 1, 6, "SpeedButton7", "至"},
        {Box::Edit11, 1, "(至)", "変更工期", "変更工期", L::Column, "", P, "（至）変更工期", 72, 1, 8, "SpeedButton1", "変更工期"},
        {Box::Edit42, 1, "(自)", "変更工期", "", L::ChangedStart, "", P, "（自）変更工期", 72, 1, 7, "", ""},
        {Box::Edit12, 1, "担当部署", "", "担当課", L::Column, "", P, "", 120, 1, 9, "", ""},
        {Box::Edit13, 1, "監督員氏名", "", "監督員", L::Column, "", P, "", 84, 1, 10, "", ""},

        // Page ② 検査結果登録
        {Box::Edit25, 2, "ID", "", "ID", L::Column, "", G | K, "入力不要", 48, 0, 0, "", ""},
        {Box::Edit28, 2, "受付日", "", "受付日", L::Column, "", G | K, "", 56, 0, 1, "", ""},
        {Box::Edit26, 2, "点検日", "立入点検", "立入点検日", L::Column, "", P, "", 56, 0, 2, "SpeedButton10", "立入り点検日"},
        {Box::Edit27, 2, "結果", "立入点検", "立入点検結果", L::Column, "", P, "", 90, 0, 3, "SpeedButton15", "立入り点検結果"},
        {Box::Edit4, 2, "検査日", "日付", "検査日", L::Column, "", P, "", 56, 0, 4, "SpeedButton4", "検査日"},
        {Box::Edit5, 2, "合格日", "日付", "合格日", L::Column, "", P, "", 56, 0, 5, "SpeedButton5", "合格日"},
        {Box::Edit22, 2, "", "", "合格年", L::Column, "0", H, "合格年", 40, 0, 99, "", ""},
        {Box::Edit23, 2, "", "", "合格月", L::Column, "0", H, "合格月", 30, 0, 99, "", ""},
        {Box::Edit29, 2, "工　　事　　名", "", "工事名", L::Column, "", G | K, "", 360, 0, 6, "", ""},
        {Box::Edit30, 2, "契約区分", "", "契約区分", L::Column, "", G | K, "", 72, 1, 0, "", ""},
        {Box::Edit31, 2, "検査区分", "", "検査区分", L::Column, "", G | K, "", 96, 1, 1, "", ""},
        {Box::Edit32, 2, "工事区分", "", "工事区分", L::Column, "", G | K, "", 72, 1, 2, "", ""},
        {Box::Edit35, 2, "請負金額(円)", "", "", L::AmountManYen, "0", G | K | R, "", 84, 1, 3, "", ""},
        {Box::Edit33, 2, "担当部署", "", "担当課", L::Column, "", G | K, "", 150, 1, 4, "", ""},
        {Box::Edit14, 2, "監督員", "評定点", "評定監督員", L::Column, "0.0", R, "", 56, 1, 5, "", ""},
        {Box::Edit15, 2, "係長", "評定点", "評定係長", L::Column, "0.0", R, "", 56, 1, 6, "", ""},
        {Box::Edit16, 2, "検査員", "評定点", "評定検査員", L::Column, "0.0", R, "", 56, 1, 7, "", ""},
        {Box::Edit17, 2, "合計", "評定点", "評定合計", L::Column, "0.0", G | R, "自動計算", 56, 1, 8, "", ""},

        // Page ③ 発送処理
        {Box::Edit73, 3, "ID", "", "ID", L::Column, "", G | K, "入力不要", 48, 0, 0, "", ""},
        {Box::Edit39, 3, "受付番号", "", "受付番号", L::Column, "", G | K | R, "", 80, 0, 1, "", ""},
        {Box::Edit40, 3, "工事番号", "", "工事番号", L::Column, "", G | K, "", 80, 0, 2, "", ""},
        {Box::Edit41, 3, "工　事　名", "", "工事名", L::Column, "", G | K, "", 330, 0, 3, "", ""},
        {Box::Edit78, 3, "あて先", "", "請負業者名", L::Column, "", G | K, "", 250, 0, 4, "", ""},
        {Box::Edit76, 3, "件名", "", "件名", L::Column, "", G | K, "", 90, 1, 0, "", ""},
        {Box::Edit74, 3, "発送番号", "", "発送番号", L::Column, "", G | K | R, "", 80, 1, 1, "", ""},
        {Box::Edit75, 3, "発送日", "", "発送日", L::Column, "", P, "", 56, 1, 2, "", ""},
        {Box::Edit92, 3, "公印の種類", "", "公印種類", L::Column, "市長印", P, "", 150, 1, 3, "", ""},
        {Box::Edit90, 3, "件数", "", "件数", L::Column, "1", R, "", 40, 1, 4, "", ""},
        {Box::Edit79, 3, "押印数", "", "押印数", L::Column, "2", R, "", 40, 1, 5, "", ""},
        {Box::Edit34, 3, "確認", "", "財務チェック", L::Column, "×", P, "", 40, 1, 6, "", ""},
    };
}
// clang-format on
} // namespace

// The function-local static is built on the first call, with C++'s thread-safe static
// initialisation; every later call returns the same list.
const QList<EntryBox> &entryBoxes() {
    static const QList<EntryBox> table = makeTable();
    return table;
}

// Every Box enumerator has a line in the table, so the loop always returns and the end is marked
// unreachable.
const EntryBox &entryBox(Box box) {
    for (const EntryBox &b : entryBoxes()) {
        if (b.box == box)
            return b;
    }
    Q_UNREACHABLE();
}

// Collects, in table order, every line that shows the column. For 受付日, Edit2 (plain) and Edit28
// (grey) qualify, so Edit2 is returned. 評定合計 has only Edit17, which is grey, and the single-box
// rule returns it. ID is shown by Edit1, Edit25 and Edit73, all grey, so it throws.
Box writingBox(const QString &column) {
    QList<const EntryBox *> shown;
    for (const EntryBox &b : entryBoxes()) {
        if (b.column == column)
            shown.append(&b);
    }
    // A column shown on several pages is written from the one box that is not grey; the
    // total score, computed by the keypad, has its grey box alone.
    if (shown.size() == 1)
        return shown.first()->box;
    for (const EntryBox *b : std::as_const(shown)) {
        if (!b->is(EntryBox::Grey))
            return b->box;
    }
    throw EngineError(QStringLiteral("項目 ") + column + QStringLiteral(" の入力欄がありません。"));
}

// valueToKey gives the enumerator's identifier, so Box::Edit14 yields "Edit14".
QString boxName(Box box) {
    return QString::fromLatin1(QMetaEnum::fromType<Box>().valueToKey(int(box)));
}

// The lookup matches the identifier exactly and is case-sensitive. A name such as "Edit99" or
// "edit14" leaves ok false and yields nothing.
std::optional<Box> boxNamed(const QString &name) {
    bool ok = false;
    const int value = QMetaEnum::fromType<Box>().keyToValue(name.toLatin1().constData(), &ok);
    if (!ok)
        return std::nullopt;
    return Box(value);
}
