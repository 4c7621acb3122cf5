/*
 * Defines the three register pages printed from the ledger list. Each is a list page with its
 * title, the name of its year label and one column entry per printed column. The year-label names
 * are the ones registerDefs() pairs with these pages.
 */
#include "PageParts.h"
#include "ReportPageDefs.h"

using namespace Qt::Literals::StringLiterals;

using ListAlignment::Centre;
using ListAlignment::Left;
using ListAlignment::Right;

Page makeQuickRep9() {
    // The third entry of each column names the list column it prints. For example, 受領時間 shows the
    // list's 時間 column, and 工事担当課 shows 担当課.
    return listPage(PageId::QuickRep9, u"工 事 検 査 依 頼 収 受 簿"_s, u"QRLabel155"_s,
                    {
                        {u"受付番号"_s, 21, u"受付番号"_s, Right, {}, 9},
                        {u"受付日"_s, 21, u"受付日"_s, Right, {}, 10},
                        {u"受領時間"_s, 23, u"時間"_s, Centre, {}, 10},
                        {u"工事番号"_s, 23, u"工事番号"_s, Right, u"#,##0"_s, 10},
                        {u"工事担当課"_s, 68, u"担当課"_s, Left, {}, 10},
                        {u"請　負　者　名"_s, 72, u"請負業者名"_s, Left, {}, 10},
                        {u"検査員名"_s, 21, u"検査員"_s, Left, {}, 10},
                        {u"備考"_s, 27, u"備考"_s, Left, {}, 9},
                    });
}

Page makeQuickRep10() {
    // Captions and list columns differ here. 年月日 prints 受付日 and あて先 prints 請負業者名, so renaming a
    // list column means changing this entry, not the caption.
    return listPage(PageId::QuickRep10, u"公　印　使　用　簿"_s, u"QRLabel156"_s,
                    {
                        {u"年月日"_s, 21, u"受付日"_s, Centre, {}, 9},
                        {u"件　名"_s, 44, u"件名"_s, Left, {}, 10},
                        {u"あて先"_s, 91, u"請負業者名"_s, Left, {}, 10},
                        {u"公印の種類"_s, 47, u"公印種類"_s, Left, {}, 10},
                        {u"件数"_s, 25, u"件数"_s, Right, {}, 9},
                        {u"押印数"_s, 21, u"押印数"_s, Right, {}, 10},
                        {u"検査員名"_s, 27, u"検査員"_s, Right, {}, 10},
                    });
}

Page makeQuickRep11() {
    // The year label QRLabel157 must match the dispatch register's entry in registerDefs(), which
    // sets its text before printing.
    return listPage(PageId::QuickRep11, u"工 事 検 査 結 果 通 知 書 発 送 簿"_s, u"QRLabel157"_s,
                    {
                        {u"発送番号"_s, 21, u"発送番号"_s, Centre, {}, 9},
                        {u"発送日"_s, 32, u"発送日"_s, Centre, {}, 10},
                        {u"工事番号"_s, 34, u"工事番号"_s, Right, {}, 9},
                        {u"工事担当課"_s, 66, u"担当課"_s, Left, {}, 10},
                        {u"請負者氏名"_s, 55, u"請負業者名"_s, Left, {}, 10},
                        {u"検査員名"_s, 28, u"検査員"_s, Centre, {}, 10},
                        {u"備　考"_s, 42, u"備考"_s, Left, {}, 10},
                    });
}
