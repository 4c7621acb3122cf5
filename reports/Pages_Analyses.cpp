/*
 * Builds two list pages of analysis results with listPage. Each page takes its year label from the
 * matching analysisDef entry and uses a fixed list of column specs. The contractor page also
 * carries a chart definition for the workbook; the top-works page has none.
 */
#include "ContractorRecord.h"
#include "PageParts.h"
#include "ReportPageDefs.h"

using namespace Qt::Literals::StringLiterals;

using ListAlignment::Centre;
using ListAlignment::Left;
using ListAlignment::Right;

Page makeContractorRecordPage() {
    // The amount column is captioned 請負金額（円） but reads the 請負金額 column. The other six captions
    // match their column names.
    Page page = listPage(PageId::ContractorRecord, u"業 者 別 工 事 成 績 表"_s,
                         analysisDef(AnalysisKind::ContractorRecord).yearLabel,
                         {
                             {u"請負業者名"_s, 84, u"請負業者名"_s, Left, {}, 10},
                             {u"工事区分"_s, 26, u"工事区分"_s, Centre, {}, 10},
                             {u"件数"_s, 18, u"件数"_s, Right, u"#,##0"_s, 10},
                             {u"請負金額（円）"_s, 40, u"請負金額"_s, Right, u"#,##0"_s, 10},
                             {u"平均点"_s, 20, u"平均点"_s, Right, u"0.0"_s, 10},
                             {u"最低点"_s, 20, u"最低点"_s, Right, u"0.0"_s, 10},
                             {u"最高点"_s, 20, u"最高点"_s, Right, u"0.0"_s, 10},
                         });
    // The workbook's chart: each contractor's average over the years, a bar each.
    SheetChart chart;
    chart.title = u"業者別の評定点の平均"_s;
    chart.valueAxis = u"平均点"_s;
    chart.valueFields = {u"平均点"_s};
    chart.nameField = u"請負業者名"_s;
    // Together with filterValue, this limits the chart to rows whose 工事区分 is 全工事.
    chart.filterField = u"工事区分"_s;
    chart.filterValue = u"全工事"_s;
    // Rows named <合計> are left out of the chart.
    chart.skippedNames = {u"<合計>"_s};
    chart.barPerRow = true;
    page.chart = chart;
    return page;
}

// Follows the same pattern without a chart. Only the score and amount columns carry number masks;
// 順位 and 受付番号 are right-aligned without one.
Page makeTopWorksPage() {
    return listPage(PageId::TopWorks, u"評 定 点 上 位 工 事 一 覧"_s,
                    analysisDef(AnalysisKind::TopWorks).yearLabel,
                    {
                        {u"工事区分"_s, 22, u"工事区分"_s, Centre, {}, 10},
                        {u"順位"_s, 12, u"順位"_s, Right, {}, 10},
                        {u"評定合計"_s, 18, u"評定合計"_s, Right, u"0.0"_s, 10},
                        {u"受付番号"_s, 20, u"受付番号"_s, Right, {}, 9},
                        {u"工事名"_s, 80, u"工事名"_s, Left, {}, 9},
                        {u"請負業者名"_s, 56, u"請負業者名"_s, Left, {}, 9},
                        {u"請負金額（円）"_s, 30, u"請負金額"_s, Right, u"#,##0"_s, 9},
                        {u"検査員"_s, 22, u"検査員"_s, Left, {}, 9},
                        {u"合格日"_s, 22, u"合格日"_s, Centre, {}, 9},
                    });
}
