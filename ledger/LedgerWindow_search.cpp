// The search of every fiscal year: the results window and the opening of a case found.
#include "LedgerWindow.h"

#include "CaseSearch.h"
#include "LedgerFile.h"
#include "Prompter.h"
#include "RadioGroup.h"
#include "SharedState.h"
#include "TableDataset.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// CaseSearch::find receives this as the cap on hits; result.total can be larger than the hits
// returned, and the dialog then tells the clerk how many are shown.
constexpr int ResultLimit = 500;

// The cases found, one a line; a double click, Enter or 開く opens the one chosen.
class SearchResults : public QDialog {
public:
    // The hits are held in the dialog's own list, so the pointer chosen() returns stays valid for
    // as long as the dialog lives.
    SearchResults(const CaseSearch::Result &result, const QString &query, QWidget *parent)
        : QDialog(parent)
        , m_hits(result.hits) {
        setObjectName(QStringLiteral("SearchResults"));
        setWindowTitle(QStringLiteral("検索結果 ― ") + query);
        auto *column = new QVBoxLayout(this);
        QString count = QString::number(result.total) + QStringLiteral(" 件");
        // With 730 cases found and 500 returned, the label reads "730 件（新しい順に 500 件を表示しています。…）";
        // when every hit fits, only "730 件" is shown.
        if (result.total > result.hits.size())
            count += QStringLiteral("（新しい順に %1 件を表示しています。語を足すと絞れます）")
                         .arg(result.hits.size());
        auto *label = new QLabel(count, this);
        label->setObjectName(QStringLiteral("SearchCount"));
        column->addWidget(label);

        const QStringList heads{QStringLiteral("年度"),   QStringLiteral("受付番号"),
                                QStringLiteral("工事名"), QStringLiteral("請負業者名"),
                                QStringLiteral("検査員"), QStringLiteral("合格日"),
                                QStringLiteral("状態")};
        // One row per hit and seven columns; the widths array below has one entry per head, so a
        // new head needs a width added there too.
        m_table = new QTableWidget(int(m_hits.size()), int(heads.size()), this);
        m_table->setObjectName(QStringLiteral("SearchTable"));
        m_table->setHorizontalHeaderLabels(heads);
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
        m_table->verticalHeader()->hide();
        m_table->setWordWrap(false);
        for (int r = 0; r < m_hits.size(); ++r) {
            const CaseSearch::Hit &h = m_hits.at(r);
            const QStringList cells{QString::number(h.fiscalYear),
                                    h.receiptNumber,
                                    h.name,
                                    h.contractor,
                                    h.inspector,
                                    h.passDate,
                                    h.state};
            for (int c = 0; c < cells.size(); ++c)
                m_table->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        }
        const int widths[] = {48, 80, 300, 220, 90, 56, 56};
        for (int c = 0; c < int(heads.size()); ++c)
            m_table->setColumnWidth(c, widths[c]);
        // Selecting the first row lets Enter or 開く open it without a click, since chosen() reads
        // the current row.
        if (!m_hits.isEmpty())
            m_table->selectRow(0);
        column->addWidget(m_table, 1);
        // The double click has already made the clicked row current, so accept() leaves chosen()
        // pointing at that row.
        connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });

        auto *buttons = new QDialogButtonBox(this);
        QPushButton *open =
            buttons->addButton(QStringLiteral("開く"), QDialogButtonBox::AcceptRole);
        open->setObjectName(QStringLiteral("OpenCase"));
        // runSearch never opens the dialog without hits, but the button is still disabled for an
        // empty list.
        open->setEnabled(!m_hits.isEmpty());
        buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        column->addWidget(buttons);
        resize(900, 480);
    }

    // The case chosen; nullptr when none is.
    const CaseSearch::Hit *chosen() const {
        // currentRow() is -1 when no row is current, which gives nullptr.
        const int row = m_table->currentRow();
        return row >= 0 && row < m_hits.size() ? &m_hits.at(row) : nullptr;
    }
    QTableWidget *table() const { return m_table; }

private:
    QList<CaseSearch::Hit> m_hits;
    QTableWidget *m_table = nullptr;
};

} // namespace

void LedgerWindow::runSearch() {
    const QString query = m_searchBox->text();
    const CaseSearch::Result result = CaseSearch::find(m_db, query, ResultLimit);
    // A query that yields no search words ends the search with no message.
    if (result.words.isEmpty())
        return;
    if (result.hits.isEmpty()) {
        Prompter::message(QStringLiteral("「") + query.trimmed() +
                              QStringLiteral("」を含む工事は、どの年度にもありません。"),
                          std::nullopt, this);
        return;
    }
    // The dialog is modal and lives on the stack; the title shows the query with surrounding
    // spaces removed.
    SearchResults results(result, query.trimmed(), this);
    if (results.exec() != QDialog::Accepted || !results.chosen())
        return;
    // The hit is copied out of the dialog before the list and the year are changed.
    const CaseSearch::Hit hit = *results.chosen();
    openCase(QString::number(hit.fiscalYear), hit.id);
}

// Returns false, after a message, when the case cannot be shown in the list, and true once it is
// loaded into the entry pages.
bool LedgerWindow::openCase(const QString &fiscalYear, qint64 id) {
    SharedState &s = shared();
    // Roster and entry boxes are reloaded only when the year really changes; LoadRoster rebuilds
    // the tabs, so it runs before the first tab is chosen below.
    if (s.fiscalYear != fiscalYear) {
        s.fiscalYear = fiscalYear;
        showYear(fiscalYear);
        LoadRoster();
        ClearEntry();
    }
    // The whole year: every inspector, every month, every amount.
    if (m_tabs->currentIndex() != 0)
        m_tabs->setCurrentIndex(0);
    setFirstTabState();
    m_monthGroup->setItemIndex(12);
    m_bandGroup->setItemIndex(0);
    // The filter must be rebuilt from the year, first tab, month and band set above before the
    // list can be searched for the ID.
    RefreshList();
    const QString idText = QString::number(id);
    moveListTo(idText);
    // If the ID is not in the refreshed list, the current row stays on some other case; comparing
    // its ID catches this before LoadCase would load the wrong case.
    if (m_list.fieldText(QStringLiteral("ID")) != idText) {
        Prompter::message(QStringLiteral("ID ") + idText +
                              QStringLiteral(" の工事は一覧に出せません（請負金額が入っていない"
                                             "工事は、一覧に出ません）。"),
                          std::nullopt, this);
        return false;
    }
    LoadCase();
    return true;
}
