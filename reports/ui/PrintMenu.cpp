/*
 * Builds the print menu and runs what it selects. The constructor makes five tabs from printTabs()
 * through buildTab, each holding a RadioGroup stored in m_groups by tab index. The fifth tab also
 * gets the two year spin boxes. Tabs 0 to 2 run through runSelected: confirm(), then one runReport
 * per RunSpec with one shared TDat. Tab 3 prints a register filtered by the main window's current
 * tab, month and band; tab 4 prints an analysis over the chosen years. Every run hides the menu,
 * repaints the main window, works inside runAction and shows the menu again.
 */
#include "PrintMenu.h"
#include "WindowColours.h"

#include "ContractorRecord.h"
#include "EngineError.h"
#include "LedgerFile.h"
#include "LedgerWindow.h"
#include "ListFilter.h"
#include "Prompter.h"
#include "RadioGroup.h"
#include "Registers.h"
#include "ReportCatalog.h"
#include "ReportPages.h"
#include "ReportPreview.h"
#include "SharedState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pixels: the least size of the menu's buttons, which grow with their captions.
constexpr QSize MenuButtonLeastSize(96, 28);

// Makes the menu's text-only tool buttons.
QToolButton *speedButton(const QString &name, const QString &caption, QWidget *parent) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Only a least size, so a longer caption can still widen the button.
    b->setMinimumSize(MenuButtonLeastSize);
    return b;
}
} // namespace

PrintMenu::PrintMenu(LedgerWindow &ledger, LedgerFile &file, ReportPages &pages, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
    , m_ledger(ledger)
    , m_file(file)
    , m_pages(pages) {
    // Must stay Form4: the style sheet below selects the window by this name.
    setObjectName(u"Form4"_s);
    setWindowTitle(u"印刷メニュー"_s);
    // Only the window itself is navy; the tab pages keep the ordinary face.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(u"#Form4 { background-color: %1; }"_s.arg(WindowColours::Navy.name()));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"PageControl1"_s);
    // Every tab's caption in full: the menu is as wide as its five tabs.
    m_tabs->setUsesScrollButtons(false);
    column->addWidget(m_tabs);

    // The index passed picks both the printTabs() entry and the m_groups slot, so it must equal
    // the tab's position. The close buttons' names differ, but all of them call SpeedButton2Click.
    m_tabs->addTab(buildTab(0, u"SpeedButton1"_s, u"集計・印刷"_s, &PrintMenu::SpeedButton1Click,
                            u"SpeedButton2"_s),
                   printTabs().at(0).caption);
    m_tabs->addTab(buildTab(1, u"SpeedButton3"_s, u"集計・印刷"_s, &PrintMenu::SpeedButton3Click,
                            u"SpeedButton4"_s),
                   printTabs().at(1).caption);
    m_tabs->addTab(buildTab(2, u"SpeedButton6"_s, u"集計・印刷"_s, &PrintMenu::SpeedButton6Click,
                            u"SpeedButton5"_s),
                   printTabs().at(2).caption);
    m_tabs->addTab(
        buildTab(3, u"SpeedButton8"_s, u"印刷"_s, &PrintMenu::SpeedButton8Click, u"SpeedButton7"_s),
        printTabs().at(3).caption);
    // Kept in a variable so the year row can be inserted into its layout before the tab is added.
    QWidget *analyses = buildTab(AnalysesTab, u"SpeedButton9"_s, u"集計・印刷"_s,
                                 &PrintMenu::SpeedButton9Click, u"SpeedButton10"_s);
    addYearChoice(analyses);
    m_tabs->addTab(analyses, printTabs().at(AnalysesTab).caption);

    // Fixed after all tabs exist, so the size fits the widest tab.
    setFixedSize(sizeHint());
    connect(&ledger, &LedgerWindow::printMenuRequested, this, &PrintMenu::openFromLedger);
}

QWidget *PrintMenu::buildTab(int tab, const QString &runName, const QString &runCaption,
                             void (PrintMenu::*run)(), const QString &closeName) {
    const PrintTab &def = printTabs().at(tab);
    QStringList items;
    for (const PrintItem &item : def.items)
        items.append(item.text);
    auto *page = new QWidget(m_tabs);
    page->setObjectName(def.name);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 8);

    // Named RadioGroup1 to RadioGroup5 from the tab index. Item 0 is selected from the start, so a
    // run always has an item.
    m_groups[tab] = new RadioGroup(u"RadioGroup%1"_s.arg(tab + 1), u"様式一覧"_s, items, 1, page);
    m_groups[tab]->setItemIndex(0);
    column->addWidget(m_groups[tab]);
    column->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QToolButton *runButton = speedButton(runName, runCaption, page);
    QToolButton *closeButton = speedButton(closeName, u"閉じる"_s, page);
    buttons->addWidget(runButton);
    buttons->addWidget(closeButton);
    column->addLayout(buttons);

    // run is a member-function pointer, so each tab's button calls its own handler on this menu.
    connect(runButton, &QToolButton::clicked, this, run);
    connect(closeButton, &QToolButton::clicked, this, &PrintMenu::SpeedButton2Click);
    return page;
}

void PrintMenu::addYearChoice(QWidget *tab) {
    auto *row = new QHBoxLayout;
    auto yearBox = [tab](const QString &name) {
        auto *box = new QSpinBox(tab);
        box->setObjectName(name);
        // QSpinBox clamps values outside 1900–2999, including those set from the fiscal year when
        // the menu opens.
        box->setRange(1900, 2999);
        box->setSuffix(u" 年度"_s);
        return box;
    };
    m_fromYear = yearBox(u"FromYear"_s);
    m_toYear = yearBox(u"ToYear"_s);
    row->addWidget(new QLabel(u"集計する年度："_s, tab));
    row->addWidget(m_fromYear);
    row->addWidget(new QLabel(u"から"_s, tab));
    row->addWidget(m_toYear);
    row->addWidget(new QLabel(u"まで（上位工事一覧は「まで」の年度）"_s, tab));
    row->addStretch(1);
    // Below the list of items, above the buttons.
    auto *column = static_cast<QVBoxLayout *>(tab->layout());
    column->insertLayout(1, row);
}

void PrintMenu::openFromLedger() {
    // The span is recomputed on every opening, so years changed by hand last only until the menu
    // opens again.
    const YearSpan span = recordSpanEnding(shared().fiscalYear.toInt());
    m_fromYear->setValue(span.from);
    m_toYear->setValue(span.to);
    move(m_ledger.dialogPos(300, 85));
    // raise() brings back a menu already shown but lying behind other windows.
    show();
    raise();
}

void PrintMenu::SpeedButton2Click() {
    hide();
}

void PrintMenu::runSelected(int tab) {
    // The item is read before hiding, while the group still shows the choice.
    const int item = m_groups[tab]->itemIndex();
    // The area the menu covered is redrawn before the long computation starts.
    hide();
    // repaint() draws immediately, unlike update(), which would wait for an event loop that the
    // run keeps busy.
    m_ledger.repaint();
    const SharedState &s = shared();
    LedgerProgress progress(m_ledger);
    // temp and sections point into m_file; they stay valid for the whole call because runAction
    // runs the work before returning.
    RunContext context(m_file.database(), s.fiscalYear, s.roster, progress);
    context.temp = &m_file.temp();
    context.sections = &m_file.sections();
    // One TDat for the click, freed after its last preview; a series of runs cannot be
    // interrupted, each starting when the previous preview is closed. A failed run ends the
    // click with the engine's message and leaves the rows written so far; the progress
    // display is hidden and the menu comes back, so that the clerk is left neither with a
    // stuck "集計中..." nor without the menu.
    runAction(
        &m_ledger,
        [&] {
            TDat dat;
            // When confirm() returns false nothing runs, but the menu is still shown again
            // afterwards.
            if (confirm(tab, item)) {
                for (const RunSpec &run : runsOf(tab, item, s.roster))
                    runReport(m_pages, dat, context, run);
            }
        },
        [this] { m_ledger.ProgressDisplay(LedgerWindow::Progress::Hide, 0); });
    // Reached after runAction returns, whether the work succeeded or failed.
    show();
}

bool PrintMenu::confirm(int tab, int item) {
    // The questions give counts from this figure; for example, with 5 inspectors tab 1's item 4
    // says 10 and tab 2's item 2 says 30.
    const int inspectors = shared().inspectorCount();
    // Some items only inform and always go on; the askWarning ones stop on No.
    if (tab == 1 && item == 2) {
        Prompter::message(u"[土木,舗装,造園,建築,電気設備,機械設備]の集計・印刷をします。\r\r"
                          u"この集計には、時間がかかります。\r\r"
                          u"尚、集計・印刷は６回繰り返されます。"_s,
                          std::nullopt, &m_ledger);
        return true;
    }
    if (tab == 1 && item == 3)
        return Prompter::askWarning(u"検査員毎に全工事合計の集計・印刷をします。\r"
                                    u"この集計には、大変時間がかかります。\r\r"
                                    u"本当に印刷しますか。\r"
                                    u"途中で、印刷の中止は出来ません。\r"
                                    u"尚、集計・印刷は検査員の人数分[ "_s +
                                        QString::number(inspectors) + u"人 ]繰り返されます。"_s,
                                    std::nullopt, &m_ledger);
    if (tab == 1 && item == 4)
        return Prompter::askWarning(u"検査員毎に全工事区分の集計・印刷をします。\r"
                                    u"この集計には、大変時間がかかります。\r\r"
                                    u"本当に印刷しますか。\r"
                                    u"途中で、印刷の中止は出来ません。\r"
                                    u"尚、集計・印刷は[ "_s +
                                        QString::number(inspectors * 2) +
                                        u"回程 ]繰り返されます。"_s,
                                    std::nullopt, &m_ledger);
    if (tab == 2 && item == 1) {
        Prompter::message(u"集計が６回繰り返されます。"_s, std::nullopt, &m_ledger);
        return true;
    }
    if (tab == 2 && item == 2)
        return Prompter::askWarning(u"検査員別、工事区分別の集計・印刷をします。\r"
                                    u"この集計には、大変時間がかかります。\r\r"
                                    u"本当に印刷しますか。\r\r"
                                    u"途中で、印刷の中止は出来ません。\r"
                                    u"尚、集計は[ "_s +
                                        QString::number(inspectors * 6) + u"回 ]繰り返されます。"_s,
                                    std::nullopt, &m_ledger);
    // Items without a message or question run at once.
    return true;
}

void PrintMenu::SpeedButton1Click() {
    runSelected(0);
}

void PrintMenu::SpeedButton3Click() {
    runSelected(1);
}

void PrintMenu::SpeedButton6Click() {
    runSelected(2);
}

void PrintMenu::SpeedButton8Click() {
    // Read before hiding, as in runSelected.
    const int item = m_groups[3]->itemIndex();
    hide();
    m_ledger.repaint();
    // The registers need no aggregation and no TDat; a failure is shown as for the runs.
    // The list's inspector tab, month and amount band name the page shown.
    const RegisterChoice choice{m_ledger.tabIndex() > 0 ? m_ledger.tabText() : QString(),
                                ListFilter::monthOfItem(m_ledger.monthItem()), m_ledger.bandItem()};
    runAction(&m_ledger, [&] {
        // The bounds check makes an index of -1, or one past the definitions, print nothing.
        if (item >= 0 && item < registerDefs().size())
            PrintRegister(registerDefs().at(item).kind, m_file.list(), m_pages, shared().fiscalYear,
                          choice);
    });
    show();
}

void PrintMenu::SpeedButton9Click() {
    const int item = m_groups[AnalysesTab]->itemIndex();
    // from and to are put in order, so reversed boxes still work; for example, 2024 and 2022 give
    // {2022, 2024}.
    const YearSpan span{std::min(m_fromYear->value(), m_toYear->value()),
                        std::max(m_fromYear->value(), m_toYear->value())};
    hide();
    m_ledger.repaint();
    runAction(&m_ledger, [&] {
        if (item >= 0 && item < analysisDefs().size())
            PrintAnalysis(analysisDefs().at(item).kind, m_file.database(), m_pages, span);
    });
    show();
}
